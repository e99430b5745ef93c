#pragma once
// The harness's command line: one table of options (name, value, help, what it sets), the options other engine
// and game parts register, the parser and the usage text that `carrom --help` prints.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct HarnessOptions {
  bool help = false;
  bool headless = false;
  std::string scene;  // empty: the game's first scene
  std::optional<std::string> profile;
  std::vector<std::pair<std::string, int32_t>> prefInts;
  std::vector<std::pair<std::string, std::string>> prefStrings;
  std::optional<uint64_t> seed;  // none: a seed from the system, so no two launches draw alike
  double dt = 1.0 / 60.0;
  std::optional<double> runFor;
  std::optional<std::string> script;
  std::optional<std::string> record;
  std::optional<std::string> report;
  std::optional<std::pair<int, int>> screen;  // pixels: the screen's shape
  std::map<std::string, std::string> extra;  // registered options, by name without "--"
};

// Options owned by other parts (e.g. "screenshot", "clock"): each takes one value. `help` starts with the value's
// placeholder, two spaces, then what it does ("FILE  write ...").
void RegisterHarnessOption(const std::string& name, const std::string& help);

// nullopt with error set when the command line is wrong.
std::optional<HarnessOptions> ParseHarnessOptions(int argc, char** argv, std::string& error);
// Every option, one a line, the table's first and the registered ones after.
std::string HarnessUsage();
// The names of every option (without "--"), in the order the usage lists them.
std::vector<std::string> HarnessOptionNames();

}  // namespace engine
