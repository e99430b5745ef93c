// The carrom game: a window, or a headless run driven by the harness options (see README).
#include "engine/harness/harness.h"
#include "game/scenes/game_scenes.h"

int main(int argc, char** argv) { return engine::RunHarness(argc, argv, game::GameHarnessHooks()); }
