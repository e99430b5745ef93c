#pragma once
// The aim and shot of a pass-and-play striker (also the challenge's). It may be pulled while the board's
// controller allows it; a valid release reports the shot to the controller, hands the striker to its motion
// watcher, makes its collider solid with the shot sound and launches it with the pull's velocity.
#include "game/board/striker_aim.h"

namespace game {

class BoardController;
class OfflineStrikerAnimator;

class OfflineStriker : public StrikerAim {
 public:
  CARROM_COMPONENT("OfflineStriker")

  BoardController* gameManager = nullptr;
  OfflineStrikerAnimator* strikerHandler = nullptr;

  void Awake() override;

 protected:
  bool MayPull() const override;
  void Release() override;
};

}  // namespace game
