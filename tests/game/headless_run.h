#pragma once
// Runs the real `carrom --headless` from the build tree, for tests that judge whole runs by the JSON report.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/spawn_process.h"

namespace game {

// `carrom --headless` with `args` and `--report report`: the report it wrote, or null when the run could not
// start. A run that does not exit with 0 fails the test.
inline nlohmann::json RunHeadless(std::vector<std::string> args, const std::filesystem::path& report) {
  args.insert(args.begin(), {std::string(CARROM_BINARY_DIR) + "/app/carrom", "--headless"});
  args.insert(args.end(), {"--report", report.string()});
  auto pid = engine::SpawnProcess(args);
  if (!pid) return nullptr;
  int status = 0;
  ::waitpid(*pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(report);
  return in ? nlohmann::json::parse(in) : nlohmann::json();
}

// The report's object of that name; a failure, and an empty entry, when there is none.
inline const nlohmann::json& ReportObject(const nlohmann::json& report, const std::string& name) {
  for (const nlohmann::json& o : report["objects"])
    if (o["name"] == name) return o;
  static const nlohmann::json none = nlohmann::json::object();
  ADD_FAILURE() << "no object " << name;
  return none;
}

}  // namespace game
