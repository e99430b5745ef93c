#pragma once
// The aim and shot of the tutorial's striker. It may be pulled once the guide allows it (the player has slid it);
// a pull long enough to shoot hides the guide's pull hint, and its power indicator grows half as fast as a match
// striker's. A release reports the shot to the guide, hands the striker to its motion watcher, makes its collider
// solid with the shot sound (whatever the sound setting) and launches it. When the shot striker's own speed is
// exactly 0 (pieces still rolling do not count) the guide hears HelpComplete.
#include "game/board/striker_aim.h"

namespace game {

class HelpGuide;
class OfflineStrikerAnimator;

class HelpStriker : public StrikerAim {
 public:
  CARROM_COMPONENT("HelpStriker")

  HelpGuide* gameManager = nullptr;
  OfflineStrikerAnimator* strikerHandler = nullptr;
  bool isMoving = false;  // the practice shot is under way

  void Awake() override;
  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 protected:
  bool MayPull() const override;
  void Release() override;
  void ShowAim(bool shown) override;
  float IndicatorGain() const override { return 2; }
};

}  // namespace game
