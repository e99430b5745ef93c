#include "game/match/turn_clock.h"

#include <cmath>

namespace game {

void TurnClock::Begin(double now) {
  startTime = std::floor(now);
  timesUp = false;
}

TurnClock::State TurnClock::Tick(double fixedNow, float turnTime, bool shown) {
  // startTime is whole seconds and the fixed clock is not, so a turn lasts between turnTime - 1 and turnTime.
  fillAmount = 1 - static_cast<float>(std::abs(startTime - fixedNow)) / turnTime;
  if (timesUp || !shown) return State::Stopped;
  if (fillAmount < 0) {
    timesUp = true;
    return State::TimedOut;
  }
  return State::Running;
}

}  // namespace game
