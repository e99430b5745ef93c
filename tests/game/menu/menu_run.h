#pragma once
// Runs the real `carrom --headless` with a script given as text and the options given, and returns the JSON report
// it writes at the end (null when the run failed). Each fixture gets its own folder for scripts and reports.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/headless_run.h"

namespace game {

class MenuRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("menu_run_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string dirName() const { return dir.string(); }

  nlohmann::json Run(const std::string& script, std::vector<std::string> options = {}) {
    const std::filesystem::path scriptPath = dir / ("script" + std::to_string(runs) + ".txt");
    const std::filesystem::path report = dir / ("report" + std::to_string(runs) + ".json");
    ++runs;
    std::ofstream(scriptPath) << script;
    // A player who has a profile and has had the returning-player reward, unless a test's own options say else;
    // one seed, so a drawn guest name or room code is the same at every run.
    options.insert(options.begin(), {"--script", scriptPath.string(), "--pref-str", "name=Player", "--pref",
                                     "existing_player_v1.5=0", "--seed", "1"});
    return RunHeadless(std::move(options), report);
  }

  // The first object of that name in the report (a failure when there is none).
  static const nlohmann::json& Object(const nlohmann::json& report, const std::string& name) {
    return ReportObject(report, name);
  }
  static std::string Text(const nlohmann::json& report, const std::string& name) {
    return Object(report, name).value("text", "");
  }
  static bool Active(const nlohmann::json& report, const std::string& name) {
    return Object(report, name).value("active", false);
  }
  static nlohmann::json Pref(const nlohmann::json& report, const std::string& key) {
    return report["prefs"].value(key, nlohmann::json());
  }
  static int Plays(const nlohmann::json& report, const std::string& clip) {
    int n = 0;
    for (const nlohmann::json& s : report["sounds"])
      if (s["action"] == "play" && s["id"] == clip) ++n;
    return n;
  }
  static const nlohmann::json& Fields(const nlohmann::json& report, const std::string& object,
                                      const std::string& component) {
    return Object(report, object)["components"][component];
  }

  std::filesystem::path dir;
  int runs = 0;
};

}  // namespace game
