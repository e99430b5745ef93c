// The two solo scenes played by the real `carrom --headless`, with the device clock fixed by --clock and the
// profile kept in a folder across runs (--profile), judged by the JSON reports the runs write.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/headless_run.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kPlayed = "2026-12-24 10:00:00";
constexpr int64_t kPlayedTicks = 639'337'032'000'000'000;

class SoloHarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out = fs::temp_directory_path() /
          ("solo_harness_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(out);
    fs::create_directories(out);
  }
  void TearDown() override { fs::remove_all(out); }

  // One run of a scene on the test's profile folder; the final report, or null when the run failed.
  json Run(const std::string& scene, const std::string& script, const std::string& clock, double runFor,
           const std::vector<std::string>& extra = {}) {
    const fs::path scriptPath = out / ("run" + std::to_string(runs) + ".txt");
    const fs::path report = out / ("run" + std::to_string(runs++) + ".json");
    std::ofstream(scriptPath) << script;
    std::vector<std::string> args = {"--scene",  scene,     "--profile", (out / "profile").string(),
                                     "--clock",  clock,     "--script",  scriptPath.string(),
                                     "--run-for", std::to_string(runFor), "--seed", "1"};  // the pieces' spots
    args.insert(args.end(), extra.begin(), extra.end());
    return RunHeadless(args, report);
  }
  static const json& Object(const json& report, const std::string& name) { return ReportObject(report, name); }
  static const json& Manager(const json& report) {
    return Object(report, "MasterStrikeManager")["components"]["MasterStrikeManager"];
  }
  static std::string Text(const json& report, const std::string& name) {
    const json& o = Object(report, name);
    return o.contains("text") ? o["text"].get<std::string>() : "";
  }
  static bool Active(const json& report, const std::string& name) { return Object(report, name)["active"]; }
  static json Pref(const json& report, const std::string& key) {
    return report["prefs"].contains(key) ? report["prefs"][key] : json();
  }

  fs::path out;
  int runs = 0;
};

TEST_F(SoloHarnessTest, ChallengeReadinessFollowsTheClockAcrossRuns) {
  json first = Run("MasterStrikeMatch", "at 0.3 click PlayFreeButton\n", kPlayed, 0.6);
  ASSERT_FALSE(first.is_null());
  EXPECT_EQ(Manager(first)["state"], "Playing");
  EXPECT_EQ(Pref(first, "master_strike_time"), std::to_string(kPlayedTicks));

  struct Moment {
    const char* clock;
    const char* state;
    const char* timer;
  } moments[] = {
      {"2026-12-24 10:00:01", "Waiting", "23h 59m 59s"},
      {"2026-12-25 06:57:57", "Waiting", "3h 02m 03s"},
      {"2026-12-25 10:00:00", "Waiting", "0h 00m 00s"},  // 24 hours to the tick
      {"2026-12-25 10:00:01", "Ready", nullptr},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.clock);
    json later = Run("MasterStrikeMatch", "", m.clock, 0.3);
    ASSERT_FALSE(later.is_null());
    EXPECT_EQ(Manager(later)["state"], m.state);
    EXPECT_EQ(Active(later, "timerPanel"), m.timer != nullptr);
    EXPECT_EQ(Active(later, "helpPanel"), m.timer == nullptr);
    EXPECT_EQ(Text(later, "timer"), m.timer ? m.timer : "");
  }
  // One millisecond past the 24 hours: the clock reads whole seconds, so the last play is stored 1 ms earlier.
  json justReady = Run("MasterStrikeMatch", "", "2026-12-25 10:00:00", 0.3,
                       {"--pref-str", "master_strike_time=" + std::to_string(kPlayedTicks - 10'000)});
  ASSERT_FALSE(justReady.is_null());
  EXPECT_EQ(Manager(justReady)["state"], "Ready");
}

// A script of three sideways strikes, each putting the next `perStrike[k]` pieces into pockets by `place`
// while the striker runs.
std::string StrikesScript(const std::vector<int>& perStrike) {
  static const char* kPockets[] = {"2.3 2.3", "-2.3 2.3", "-2.3 -2.3", "2.3 -2.3"};
  std::ostringstream s;
  s << "at 0.3 click PlayFreeButton\n";
  int piece = 1;
  for (size_t k = 0; k < perStrike.size(); ++k) {
    const double t = 0.6 + 7.0 * static_cast<double>(k);
    s << "at " << t << " press 0 -1.741\n"
      << "at " << t + 0.05 << " move 0.3 -1.741\n"
      << "at " << t + 0.1 << " move 0.6 -1.741\n"
      << "at " << t + 0.2 << " release\n";
    for (int i = 0; i < perStrike[k]; ++i)
      s << "at " << t + 0.4 << " place Puck" << piece++ << " " << kPockets[i] << "\n";
  }
  return s.str();
}

struct Strikes {
  const char* name;
  std::vector<int> perStrike;
  int coins, gems;
};

class SoloHarnessRewardTest : public SoloHarnessTest, public ::testing::WithParamInterface<Strikes> {};

TEST_P(SoloHarnessRewardTest, ThreeStrikesPayTheirRowOnceAndTheProfileKeepsItAfterARestart) {
  const Strikes& c = GetParam();
  json played = Run("MasterStrikeMatch", StrikesScript(c.perStrike), kPlayed, 22);
  ASSERT_FALSE(played.is_null());
  EXPECT_EQ(Manager(played)["state"], "Finished");
  EXPECT_EQ(Pref(played, "coins"), c.coins == 0 ? json() : json(5000 + c.coins));
  EXPECT_EQ(Pref(played, "gems"), c.gems == 0 ? json() : json(15 + c.gems));
  EXPECT_EQ(Active(played, "rewardedPanel"), c.coins + c.gems > 0);

  // The run ends with the panel open, as a crash would end it; the next run, a minute later, finds the reward
  // in the profile and no free play, and its back key leads home.
  json restarted = Run("MasterStrikeMatch", "", "2026-12-24 10:01:00", 0.3);
  ASSERT_FALSE(restarted.is_null());
  EXPECT_EQ(Manager(restarted)["state"], "Waiting");
  EXPECT_EQ(Text(restarted, "timer"), "23h 59m 00s");
  json home = Run("MasterStrikeMatch", "at 0.2 key back\n", "2026-12-24 10:01:00", 0.5);
  ASSERT_FALSE(home.is_null());
  EXPECT_EQ(home["scene"], "menu");
  EXPECT_EQ(Pref(home, "coins"), Pref(played, "coins"));
  EXPECT_EQ(Pref(home, "gems"), Pref(played, "gems"));
}

INSTANTIATE_TEST_SUITE_P(Counts, SoloHarnessRewardTest,
                         ::testing::Values(Strikes{"Three", {1, 1, 1}, 7500, 0}, Strikes{"Two", {0, 2, 0}, 0, 10},
                                           Strikes{"One", {0, 0, 1}, 500, 0}, Strikes{"None", {0, 0, 0}, 0, 0}),
                         [](const ::testing::TestParamInfo<Strikes>& info) { return std::string(info.param.name); });

TEST_F(SoloHarnessTest, TutorialFromAFreshProfileEndsWithShowHelpCleared) {
  const std::string script =
      "at 0.3 click ContinueButton\n"
      "at 0.6 drag screen 540 1565 screen 700 1565 0.3\n"
      "at 1.3 press 0.8333 -1.741\n"
      "at 1.4 move 0.8333 -2.3\n"
      "at 1.5 move 0.8333 -2.9\n"
      "at 1.6 release\n"
      "at 8 click PlayOnlineButton\n";
  json done = Run("TutorialMatch", script, kPlayed, 8.5);
  ASSERT_FALSE(done.is_null());
  EXPECT_EQ(Pref(done, "show_help"), 0);
  // The end panel's button starts the online match at the lowest stake; a build without the online scene says
  // so in the log and leads to the menu.
  const json& levels = Object(done, "LevelManager")["components"]["LevelManager"];
  EXPECT_EQ(levels["gameMode"], "MULTIPLAYER");
  EXPECT_EQ(levels["gameBet"], 250);
  if (done["scene"] == "menu") {
    EXPECT_NE(done["log"].dump().find("no scene 'OnlineMatch'"), std::string::npos);
  } else {
    EXPECT_EQ(done["scene"], "OnlineMatch");
  }
}

}  // namespace
}  // namespace game
