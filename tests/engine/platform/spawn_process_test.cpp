#include "engine/platform/spawn_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "tests/engine/store/temp_folder.h"

namespace engine {
namespace {

int ExitCode(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// dd copies its standard input into the file its argument names: the input arrives whole, and an argument full
// of shell syntax names a file literally, because no shell is involved.
TEST(SpawnProcess, FeedsInputAndPassesArgumentsVerbatim) {
  TempFolder folder;
  const auto file = folder.path() / "a b;$(touch x)|`y`'\"";
  const std::string input = "line one\nline two: ünïcode\n" + std::string(200000, 'z');
  auto child = SpawnProcess({"dd", "of=" + file.string(), "status=none"}, input);
  ASSERT_TRUE(child);
  EXPECT_EQ(ExitCode(*child), 0);
  std::ifstream in(file, std::ios::binary);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_TRUE(got.str() == input) << "got " << got.str().size() << " bytes of " << input.size();
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "x"));
}

TEST(SpawnProcess, MissingProgramIsAnErrorNotACrash) {
  EXPECT_FALSE(SpawnProcess({"carrom-no-such-program"}));
  EXPECT_FALSE(SpawnProcess({}));
}

TEST(SpawnProcess, ChildThatIgnoresItsInputDoesNotHurtTheCaller) {
  auto child = SpawnProcess({"true"}, std::string(1 << 20, 'x'));
  ASSERT_TRUE(child);
  EXPECT_EQ(ExitCode(*child), 0);
}

}  // namespace
}  // namespace engine
