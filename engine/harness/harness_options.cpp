#include "engine/harness/harness_options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/harness/script.h"

namespace engine {
namespace {

// Sets an option's field from its value (empty for a flag); false with error set when the value is wrong.
using Apply = bool (*)(HarnessOptions&, const std::string& value, std::string& error);

// One row of the table. An empty value string does two jobs: the usage prints no placeholder, and
// the parser does not consume the next argument. A row with a placeholder makes a value
// compulsory.
struct Option {
  const char* name;
  const char* value;  // the placeholder in the usage; empty for a flag
  const char* help;
  Apply apply;
};

bool Number(const std::string& name, const std::string& text, double& out, std::string& error) {
  auto n = ParseNumber(text);
  if (!n) {
    error = "--" + name + ": '" + text + "' is not a number";
    return false;
  }
  out = *n;
  return true;
}

// Splits at the first '=', so a value may hold more of them: 'title=a=b' gives key 'title' and
// value 'a=b'. 'title=' gives an empty value, while '=b' is refused because the key would be
// empty.
bool SplitAssignment(const std::string& name, const std::string& text, std::string& key, std::string& value,
                     std::string& error) {
  auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0) {
    error = "--" + name + " expects KEY=VALUE, got '" + text + "'";
    return false;
  }
  key = text.substr(0, eq);
  value = text.substr(eq + 1);
  return true;
}

const Option kOptions[] = {
    {"help", "", "print these options and exit",
     [](HarnessOptions& o, const std::string&, std::string&) { return o.help = true; }},
    {"headless", "", "run offscreen with silent audio, at the frame length --dt",
     [](HarnessOptions& o, const std::string&, std::string&) { return o.headless = true; }},
    {"scene", "NAME", "start this scene (default: the game's first)",
     [](HarnessOptions& o, const std::string& v, std::string&) {
       o.scene = v;
       return true;
     }},
    {"profile", "DIR", "the profile folder (default: a throwaway one headless, the player's in a window)",
     [](HarnessOptions& o, const std::string& v, std::string&) {
       o.profile = v;
       return true;
     }},
    {"pref", "KEY=INT", "write an integer profile key before the start (repeatable)",
     [](HarnessOptions& o, const std::string& v, std::string& error) {
       std::string key, text;
       if (!SplitAssignment("pref", v, key, text, error)) return false;
       auto n = ParseNumber(text);
       if (!n || *n != static_cast<int32_t>(*n)) {
         error = "--pref " + key + ": '" + text + "' is not a 32-bit integer";
         return false;
       }
       o.prefInts.emplace_back(key, static_cast<int32_t>(*n));
       return true;
     }},
    {"pref-str", "KEY=TEXT", "write a text profile key before the start (repeatable)",
     [](HarnessOptions& o, const std::string& v, std::string& error) {
       std::string key, text;
       if (!SplitAssignment("pref-str", v, key, text, error)) return false;
       o.prefStrings.emplace_back(key, text);
       return true;
     }},
    {"seed", "N", "seed the game's one random source (default: drawn from the system at each launch)",
     [](HarnessOptions& o, const std::string& v, std::string& error) {
       // Read exactly: a drawn seed, as the log and a record name it, uses all 64 bits.
       uint64_t n = 0;
       auto [end, failed] = std::from_chars(v.data(), v.data() + v.size(), n);
       if (failed != std::errc() || end != v.data() + v.size()) {
         error = "--seed: '" + v + "' is not a whole number from 0 to 18446744073709551615";
         return false;
       }
       o.seed = n;
       return true;
     }},
    {"dt", "S", "the frame length of a headless run in seconds (default 1/60; at most 0.25)",
     [](HarnessOptions& o, const std::string& v, std::string& error) {
       if (!Number("dt", v, o.dt, error)) return false;
       if (o.dt <= 0 || o.dt > 0.25) {
         error = "--dt must be above 0 and at most 0.25 seconds";
         return false;
       }
       return true;
     }},
    {"run-for", "S", "stop when game time reaches S (headless default: 1 s past the script's last command, or 5 s)",
     [](HarnessOptions& o, const std::string& v, std::string& error) {
       double n = 0;
       if (!Number("run-for", v, n, error)) return false;
       o.runFor = n;
       return true;
     }},
    {"script", "FILE", "play the input commands of FILE (headless runs)",
     [](HarnessOptions& o, const std::string& v, std::string&) {
       o.script = v;
       return true;
     }},
    {"record", "FILE", "write this run's pointer, keys, text and frame lengths as a script --script replays",
     [](HarnessOptions& o, const std::string& v, std::string&) {
       o.record = v;
       return true;
     }},
    {"screen", "WxH", "the screen's size in pixels, e.g. 1080x2340: its shape lengthens or widens the layout",
     [](HarnessOptions& o, const std::string& v, std::string& error) {
       int w = 0, h = 0;
       char x = 0, rest = 0;
       if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w <= 0 || h <= 0) {
         error = "--screen expects WIDTHxHEIGHT in pixels, got '" + v + "'";
         return false;
       }
       o.screen = std::make_pair(w, h);
       return true;
     }},
    {"report", "FILE", "write the JSON state report when the run ends",
     [](HarnessOptions& o, const std::string& v, std::string&) {
       o.report = v;
       return true;
     }},
};

// Registered help texts, "VALUE  what it does", by option name.
std::map<std::string, std::string>& ExtraOptions() {
  static std::map<std::string, std::string> options;
  return options;
}

const Option* Find(const std::string& name) {
  for (const Option& o : kOptions)
    if (name == o.name) return &o;
  return nullptr;
}

}  // namespace

void RegisterHarnessOption(const std::string& name, const std::string& help) { ExtraOptions()[name] = help; }

std::vector<std::string> HarnessOptionNames() {
  std::vector<std::string> names;
  for (const Option& o : kOptions) names.push_back(o.name);
  for (auto& [name, help] : ExtraOptions()) names.push_back(name);
  return names;
}

std::string HarnessUsage() {
  std::vector<std::pair<std::string, std::string>> lines;  // "--name VALUE", what it does
  for (const Option& o : kOptions)
    lines.emplace_back(std::string("--") + o.name + (*o.value ? " " : "") + o.value, o.help);
  for (auto& [name, help] : ExtraOptions()) {
    // 'FILE  write it' splits into 'FILE' and 'write it'. Without a double space find gives npos,
    // so the whole text becomes the placeholder and the description stays empty.
    auto gap = help.find("  ");
    lines.emplace_back("--" + name + " " + help.substr(0, gap), gap == std::string::npos ? "" : help.substr(gap + 2));
  }
  size_t width = 0;
  for (auto& line : lines) width = std::max(width, line.first.size());
  std::string usage = "usage: carrom [OPTION]...";
  // Pads to two spaces past the longest option: with a width of 19, '--help' (6 characters) gets
  // 15 spaces.
  for (auto& [option, help] : lines) usage += "\n  " + option + std::string(width + 2 - option.size(), ' ') + help;
  return usage;
}

std::optional<HarnessOptions> ParseHarnessOptions(int argc, char** argv, std::string& error) {
  HarnessOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string name = arg.rfind("--", 0) == 0 ? arg.substr(2) : "";
    const Option* option = Find(name);
    // A table row wins over a registered option of the same name. For a registered one option
    // stays null, so registered has to be tested before option is dereferenced below.
    bool registered = !option && ExtraOptions().count(name);
    if (!option && !registered) {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
    std::string value;
    if (registered || *option->value) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      // The next word is taken as it is, even with leading dashes: '--scene --headless' sets the
      // scene to '--headless'.
      value = argv[++i];
    }
    if (registered)
      o.extra[name] = value;
    else if (!option->apply(o, value, error))
      return std::nullopt;
  }
  return o;
}

}  // namespace engine
