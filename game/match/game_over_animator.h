#pragma once
// On each avatar of a match HUD: at the end of the match the winner's avatar glides to `winPosition` and then
// shows `winnerTag`; the loser's glides to `looserPosition` and stays there. Positions are the avatar's UI
// offset (reference pixels from its anchor). Each frame moves the avatar by the share
// animateWinnerDuration / animateWinnerEndDuration (clamped) of the distance left, so it eases in.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class GameOverAnimator : public engine::Component {
 public:
  CARROM_COMPONENT("GameOverAnimator")

  engine::Vec2 winPosition{};
  engine::Vec2 looserPosition{};
  engine::Object* winnerTag = nullptr;
  bool animateWinner = false;
  bool animateLooser = false;
  float animateWinnerDuration = 0;
  float animateWinnerEndDuration = 1;

  void AnimateWinner();
  void AnimateLooser();

  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  void Begin();
  void StepToward(engine::Vec2 target);
};

}  // namespace game
