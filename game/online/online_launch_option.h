#pragma once
// The option --online random:CITY | create | join:CODE: the launch settings of an OnlineMatch scene started from
// the command line, as the menu's city, create and join buttons would write them (game mode, stake, room code).
#include <optional>

#include "engine/harness/harness.h"

namespace engine {
class Runtime;
}

namespace game {

void AddOnlineLaunchOption(engine::HarnessHooks& hooks);
// Writes the option's settings into the launch settings, when it was given.
void ApplyOnlineLaunchOption();

}  // namespace game
