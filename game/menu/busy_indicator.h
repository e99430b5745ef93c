#pragma once
// BusyIndicator: on a ring image, sweeps its radial fill round once a second while its object is active, so a
// player sees that the game is waiting (loading a match, fetching the leaderboard).
#include "engine/core/component.h"

namespace game {

class BusyIndicator : public engine::Component {
 public:
  CARROM_COMPONENT("BusyIndicator")

  void Update() override;
};

}  // namespace game
