#pragma once
// The harness option --clock "YYYY-MM-DD HH:MM:SS": fixes the device's local clock (engine::LocalClock) for the
// whole run, so that the day rules (rate prompt, daily offers, the Veredo Razudu wait) can be tried on any date.
#include "engine/harness/harness.h"

namespace game {

// Registers the option and adds the start hook that applies it.
void AddClockOption(engine::HarnessHooks& hooks);
// The start hook: sets the clock when the option was given; false, with the reason on stderr, for a value that is
// not a valid local date and time.
bool ApplyClockOption(engine::Runtime& rt, const engine::HarnessOptions& options);

}  // namespace game
