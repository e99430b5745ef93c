/*
 * Computes the position afresh from elapsed game time at each update, so no error builds up and a
 * moving anchor is followed.
 */
#include "game/modes/tutorial/hint_sway.h"

#include <cmath>
#include <numbers>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace game {

void HintSway::Update() {
  const double now = runtime().Time();
  // Each enabling starts the gesture from its beginning.
  if (startedAt_ < 0) startedAt_ = now;
  const double phase = std::fmod(now - startedAt_, static_cast<double>(period)) / period;
  // With a period of 1.6, 0.4 s gives 0.5, 0.8 s gives 1 and 1.6 s wraps to 0.
  const float out = static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase));
  engine::Vec3 start = anchor ? anchor->Position() + offset : offset;
  object()->SetPosition(start + sway * out);
}

}  // namespace game
