// The carrom game: a window, or a headless run driven by the harness options (see README).
#include "engine/harness/harness.h"
#include "engine/render/asset_folders.h"
#include "game/scenes/game_scenes.h"

int main(int argc, char** argv) {
  // Search order after CARROM_ASSETS_OVERRIDE: an installed copy beside the executable, then the build's set.
  engine::AssetFolders::AddBesideExecutable("assets");
  engine::AssetFolders::Add(CARROM_DEFAULT_ASSET_DIR);
  return engine::RunHarness(argc, argv, game::GameHarnessHooks());
}
