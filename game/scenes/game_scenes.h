#pragma once
// The game's side of the harness: every scene the game can load, the objects that outlive scenes, and the scene
// a plain start opens.
#include "engine/harness/harness.h"

namespace game {

engine::HarnessHooks GameHarnessHooks();

}  // namespace game
