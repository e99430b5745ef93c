#include "game/match/turn_clock.h"

#include <cmath>

#include "engine/ui/image.h"

namespace game {

void TurnClock::Begin(double now) {
  startTime = std::floor(now);
  timesUp = false;
}

bool TurnClock::Tick(double fixedNow, float turnTime, engine::Image* loader) {
  // startTime is whole seconds and the fixed clock is not, so a turn lasts between turnTime - 1 and turnTime.
  fillAmount = 1 - static_cast<float>(std::abs(startTime - fixedNow)) / turnTime;
  if (timesUp || !loader) return false;
  if (fillAmount < 0) {
    timesUp = true;
    return true;
  }
  if (fillAmount > 0) loader->fillAmount = fillAmount;
  return false;
}

}  // namespace game
