/*
 * Glides an avatar's UI offset to the winner's or the loser's place, one step per Update. Both
 * glides share one elapsed time, which Begin resets.
 */
#include "game/match/game_over_animator.h"

#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace game {

void GameOverAnimator::Begin() {
  if (auto* rect = GetComponent<engine::RectTransform>()) rect->pivot = {0.5f, 0.5f};
  animateWinnerDuration = 0;
}

void GameOverAnimator::AnimateWinner() {
  Begin();
  animateWinner = true;
}

void GameOverAnimator::AnimateLooser() {
  Begin();
  animateLooser = true;
}

void GameOverAnimator::StepToward(engine::Vec2 target) {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  // An end duration of 0 gives the full share at once instead of dividing by zero.
  float t = animateWinnerEndDuration > 0 ? engine::Clamp01(animateWinnerDuration / animateWinnerEndDuration) : 1;
  // The share applies to the distance still left: at half time, one frame covers half of the
  // remainder.
  rect->offset = rect->offset + (target - rect->offset) * t;
}

void GameOverAnimator::Update() {
  const float dt = runtime().DeltaTime();
  // The winner's last step runs with the share at 1, so the tag appears one frame after the avatar
  // has arrived.
  if (animateWinnerDuration > animateWinnerEndDuration) {
    if (animateWinner) {
      if (winnerTag) winnerTag->SetActive(true);
      animateWinner = false;
      animateLooser = false;
    }
  } else if (animateWinner) {
    animateWinnerDuration += dt;
    StepToward(winPosition);
  }
  // The loser keeps its flag: once the share reaches 1 it simply stays on its place.
  if (animateLooser) {
    animateWinnerDuration += dt;
    StepToward(looserPosition);
  }
}

CARROM_PUBLISH(GameOverAnimator, CARROM_FIELD(animateWinner), CARROM_FIELD(animateLooser),
               CARROM_FIELD(animateWinnerDuration))

}  // namespace game
