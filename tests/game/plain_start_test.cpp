// A plain start (a window) where there is no display says so and fails, instead of running unseen.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/spawn_process.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(PlainStart, WithoutADisplayTheWindowIsRefusedAndTheRunFails) {
  const fs::path dir = fs::temp_directory_path() / ("plain_start_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A short run, so that a game that did open an unseen window ends soon all the same.
  auto pid = engine::SpawnProcess({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                                   std::string(CARROM_BINARY_DIR) + "/app/carrom", "--run-for", "2", "--profile",
                                   (dir / "profile").string()});
  ASSERT_TRUE(pid);
  int status = 0;
  ::waitpid(*pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0) << "the game ran without a display";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game
