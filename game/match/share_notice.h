#pragma once
// On a HUD text: shows the device's last share notice ("Copied to clipboard" on a desktop) for `seconds` of game
// time after the share, and nothing otherwise.
#include "engine/core/component.h"

namespace game {

class ShareNotice : public engine::Component {
 public:
  CARROM_COMPONENT("ShareNotice")

  float seconds = 2;

  void Update() override;
};

}  // namespace game
