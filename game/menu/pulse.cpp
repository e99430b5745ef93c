/*
 * Turns the running time into a phase from 0 to 1 and a cosine into the scale: with depth 0.12 it
 * is 1 at the start of a period and 1.12 at its middle.
 */
#include "game/menu/pulse.h"

#include <cmath>

#include "engine/core/runtime.h"

namespace game {

void Pulse::Update() {
  // The remainder is taken in double before narrowing, which keeps the motion smooth after a long
  // run; period must not be zero.
  float phase = static_cast<float>(std::fmod(runtime().Time(), static_cast<double>(period)) / period);
  float s = 1 + depth * 0.5f * (1 - std::cos(phase * 2 * 3.14159265f));
  object()->transform.localScale = {s, s, 1};
}

void Pulse::OnDisable() { object()->transform.localScale = {1, 1, 1}; }

}  // namespace game
