// The OfflineMatch scene played by the real `carrom --headless` with the scripts in scripts/, judged by the
// JSON report it writes.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/game/headless_run.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class HarnessScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out = fs::temp_directory_path() / ("board_harness_" + std::to_string(::getpid()));
    fs::create_directories(out);
  }
  void TearDown() override { fs::remove_all(out); }

  // Runs a script for runFor seconds and returns the final report (null when the run failed).
  json Run(const std::string& script, double runFor) {
    fs::path scriptPath = fs::path(__FILE__).parent_path() / "scripts" / script;
    return RunHeadless({"--scene", "OfflineMatch", "--script", scriptPath.string(), "--run-for",
                        std::to_string(runFor)},
                       out / (script + ".json"));
  }
  static const json& Object(const json& report, const std::string& name) { return ReportObject(report, name); }
  fs::path out;
};

TEST_F(HarnessScriptTest, PullShowsTheAimAndReleaseLaunchesStraightUpAtThePower) {
  json aim = Run("aim.txt", 1.8);
  ASSERT_FALSE(aim.is_null());
  const json& striker = Object(aim, "StrikerBottom")["components"]["OfflineStriker"];
  EXPECT_EQ(striker["aimShown"], true);
  EXPECT_EQ(striker["indicatorShown"], true);
  EXPECT_NEAR(striker["indicatorScale"].get<double>(), 5, 1e-4);
  EXPECT_EQ(striker["canStrike"], true);
  EXPECT_EQ(striker["numberOfDots"], 20);

  json shot = Run("shot.txt", 1.76);
  ASSERT_FALSE(shot.is_null());
  const json& ball = Object(shot, "StrikerBottom");
  double power = ball["components"]["OfflineStriker"]["shootingPowerY"];
  // One frame after the release the striker has slid one frame against friction: straight up, just below the power.
  EXPECT_EQ(ball["velocity"][0], 0);
  EXPECT_GT(ball["velocity"][1].get<double>(), 0.95 * power);
  EXPECT_LE(ball["velocity"][1].get<double>(), power);
  EXPECT_EQ(ball["collider"]["trigger"], false);
  EXPECT_EQ(Object(shot, "GameManager")["components"]["OfflineGameManager"]["isPlayerTurn"], false);
}

TEST_F(HarnessScriptTest, BreakSettlesAndHandsTheTurnOver) {
  json done = Run("break.txt", 10);
  ASSERT_FALSE(done.is_null());
  for (const json& o : done["objects"]) {
    if (o.contains("velocity")) {
      EXPECT_EQ(o["velocity"], json::array({0, 0})) << o["name"];
    }
  }
  const json& manager = Object(done, "GameManager")["components"]["OfflineGameManager"];
  EXPECT_EQ(manager["roundsCompleted"], 1);
  EXPECT_EQ(manager["playingSide"], "top");
  EXPECT_EQ(manager["isPlayerTurn"], true);
}

}  // namespace
}  // namespace game
