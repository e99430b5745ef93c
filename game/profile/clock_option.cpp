/*
 * Turns the option's text into a clock override in a hook that runs before the start, so code that
 * starts later reads the fixed moment.
 */
#include "game/profile/clock_option.h"

#include <cstdio>

#include "engine/platform/local_clock.h"

namespace game {
namespace {

// Registration and lookup share this key and must agree.
constexpr const char* kOption = "clock";

}  // namespace

void AddClockOption(engine::HarnessHooks& hooks) {
  engine::RegisterHarnessOption(kOption, "\"YYYY-MM-DD HH:MM:SS\"  fixes the local date and time of the run");
  hooks.beforeStart.push_back(ApplyClockOption);
}

bool ApplyClockOption(engine::Runtime&, const engine::HarnessOptions& options) {
  auto given = options.extra.find(kOption);
  if (given == options.extra.end()) return true;
  auto moment = engine::LocalClock::Parse(given->second);
  if (!moment) {
    fprintf(stderr, "carrom: --clock expects \"YYYY-MM-DD HH:MM:SS\", got '%s'\n", given->second.c_str());
    return false;
  }
  // Reached only with a parsed value, so a refused one leaves the clock untouched.
  engine::LocalClock::SetOverride(*moment);
  return true;
}

}  // namespace game
