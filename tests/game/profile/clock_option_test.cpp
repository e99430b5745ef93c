// The --clock option on a real headless run, next to the persistent managers the run starts with.
#include "game/profile/clock_option.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/local_clock.h"
#include "game/profile/persistent_managers.h"

namespace game {
namespace {

// Runs the engine's harness in-process with a command line like a real one, then reads the outcome
// from the exit code, the local clock and the JSON report. Run fills in the hooks, adds the clock
// option to them and appends the test's own arguments. The clock override is static state that
// outlasts a run, so the fixture clears it, along with a temporary directory for the report.
class ClockOption : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/carrom-clock-XXXXXX";
    dir = mkdtemp(pattern);
  }
  void TearDown() override {
    engine::LocalClock::SetOverride(std::nullopt);
    std::filesystem::remove_all(dir);
  }
  int Run(std::vector<std::string> args) {
    engine::HarnessHooks hooks;
    hooks.firstScene = "OfflineMatch";
    hooks.registerScenes = [](engine::Runtime& rt) {
      rt.RegisterScene("OfflineMatch", [](engine::Runtime& r) { r.CreateObject("Board"); });
    };
    hooks.bootstrap = CreatePersistentManagers;
    AddClockOption(hooks);
    std::vector<char*> argv{const_cast<char*>("carrom"), const_cast<char*>("--headless"),
                            const_cast<char*>("--run-for"), const_cast<char*>("0.1")};
    // The pointers refer into args, which Run holds by value, so they stay valid until RunHarness
    // returns. Iterating by copy would leave them dangling.
    for (auto& a : args) argv.push_back(a.data());
    return engine::RunHarness(static_cast<int>(argv.size()), argv.data(), hooks);
  }
  // Gives the component from the first object that has it, or a null JSON value, so callers assert
  // is_object before they index the result.
  nlohmann::json Components(const nlohmann::json& report, const std::string& type) {
    for (const auto& o : report["objects"])
      if (o["components"].contains(type)) return o["components"][type];
    return nullptr;
  }
  std::filesystem::path dir;
};

TEST_F(ClockOption, FixesTheLocalClockAndTheReportShowsThePersistentManagers) {
  std::string report = (dir / "report.json").string();
  ASSERT_EQ(Run({"--clock", "2024-03-31 23:59:59", "--scene", "OfflineMatch", "--report", report}), 0);
  // The run is over by now; the override it set is still in force and can be compared directly.
  EXPECT_EQ(engine::LocalClock::Now(), (engine::LocalDateTime{2024, 3, 31, 23, 59, 59, 0}));
  EXPECT_EQ(engine::LocalClock::DayOfMonth(), 31);

  nlohmann::json doc = nlohmann::json::parse(std::ifstream(report));
  nlohmann::json levels = Components(doc, "LevelManager");
  ASSERT_TRUE(levels.is_object()) << "LevelManager missing from the report";
  EXPECT_EQ(levels["gameMode"], "MULTIPLAYER");
  EXPECT_EQ(levels["city"], "DELHI");
  EXPECT_EQ(levels["gameBet"], 250);
  EXPECT_EQ(levels["versionString"], "carrom_v1");
  nlohmann::json audio = Components(doc, "AudioManager");
  ASSERT_TRUE(audio.is_object()) << "AudioManager missing from the report";
  EXPECT_EQ(audio["sounds"].size(), 17u);
}

TEST_F(ClockOption, RejectsMomentsThatAreNotInTheCalendar) {
  // In order: 2023 has no 29 February, the time is missing, the hour is past 23, and the text is
  // no date at all. Each must end the run with exit code 2.
  for (const char* bad : {"2023-02-29 10:00:00", "2024-03-31", "2024-03-31 24:00:00", "tomorrow"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Run({"--clock", bad}), 2);
  }
}

TEST_F(ClockOption, WithoutTheOptionTheDeviceClockRuns) {
  engine::Runtime rt;
  // Default options carry no clock text, which counts as success and sets no override. The year
  // check below relies on the host's clock and on TearDown having cleared any earlier override.
  EXPECT_TRUE(ApplyClockOption(rt, engine::HarnessOptions{}));
  EXPECT_GE(engine::LocalClock::Now().year, 2024);
}

}  // namespace
}  // namespace game
