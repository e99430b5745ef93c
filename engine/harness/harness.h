#pragma once
// The `carrom` command line: a window, or --headless offscreen with silent audio, with the options that let
// tests, QA and benchmarks play the game without a person (see README). The game supplies its scenes and the
// objects that outlive them through HarnessHooks; other engine parts add options and script verbs.
#include <functional>
#include <string>
#include <vector>

#include "engine/harness/harness_options.h"

namespace engine {

class Runtime;

struct HarnessHooks {
  std::string firstScene;                                         // started when --scene is not given
  std::function<void(Runtime&)> registerScenes;                   // scenes and templates
  std::function<void(Runtime&)> bootstrap;                        // objects that survive scene loads
  std::vector<std::function<bool(Runtime&, const HarnessOptions&)>> beforeStart;  // false stops with exit 2
  std::function<int(Runtime&, const HarnessOptions&)> runWindowed;  // the live loop
  std::vector<std::function<void(Runtime&, const HarnessOptions&)>> afterRun;  // after the last frame, before the report
};

// Runs the game and returns the process exit code: 0 done (and after --help), 2 bad command line, script or scene
// name, 1 other failure.
int RunHarness(int argc, char** argv, const HarnessHooks& hooks);

// Default run length of a headless run without --run-for: one second past the script's last command, or 5 s.
double DefaultRunFor(double lastScriptTime, bool hasScript);

}  // namespace engine
