#pragma once
// The `carrom` command line: a window, or --headless offscreen with silent audio, with the options that let
// tests, QA and benchmarks play the game without a person (see README). The game supplies its scenes and the
// objects that outlive them through HarnessHooks; other engine parts add options and script verbs.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Runtime;

struct HarnessOptions {
  bool headless = false;
  std::string scene;  // empty: the game's first scene
  std::optional<std::string> profile;
  std::vector<std::pair<std::string, int32_t>> prefInts;
  std::vector<std::pair<std::string, std::string>> prefStrings;
  uint64_t seed = 1;
  double dt = 1.0 / 60.0;
  std::optional<double> runFor;
  std::optional<std::string> script;
  std::optional<std::string> report;
  std::map<std::string, std::string> extra;  // registered options, by name without "--"
};

// Options owned by other parts (e.g. "screenshot", "clock"): each takes one value.
void RegisterHarnessOption(const std::string& name, const std::string& help);

// nullopt with error set when the command line is wrong.
std::optional<HarnessOptions> ParseHarnessOptions(int argc, char** argv, std::string& error);
std::string HarnessUsage();

struct HarnessHooks {
  std::string firstScene;                                         // started when --scene is not given
  std::function<void(Runtime&)> registerScenes;                   // scenes and templates
  std::function<void(Runtime&)> bootstrap;                        // objects that survive scene loads
  std::vector<std::function<bool(Runtime&, const HarnessOptions&)>> beforeStart;  // false stops with exit 2
  std::function<int(Runtime&, const HarnessOptions&)> runWindowed;  // the live loop
  std::vector<std::function<void(Runtime&, const HarnessOptions&)>> afterRun;  // after the last frame, before the report
};

// Runs the game and returns the process exit code: 0 done, 2 bad command line or script, 1 other failure.
int RunHarness(int argc, char** argv, const HarnessHooks& hooks);

// Default run length of a headless run without --run-for: one second past the script's last command, or 5 s.
double DefaultRunFor(double lastScriptTime, bool hasScript);

}  // namespace engine
