#include "engine/harness/harness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/harness/report.h"
#include "engine/harness/script.h"
#include "engine/harness/scripted_input.h"
#include "engine/store/preference_store.h"

namespace engine {
namespace {

std::map<std::string, std::string>& ExtraOptions() {
  static std::map<std::string, std::string> options;
  return options;
}

// A headless run without --profile plays on a throwaway profile, so it neither reads nor changes the player's.
struct TemporaryProfile {
  std::filesystem::path dir;
  TemporaryProfile() {
    char pattern[] = "/tmp/carrom-profile-XXXXXX";
    if (char* made = mkdtemp(pattern)) dir = made;
  }
  ~TemporaryProfile() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

bool SplitAssignment(const std::string& text, std::string& key, std::string& value) {
  auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  key = text.substr(0, eq);
  value = text.substr(eq + 1);
  return true;
}

}  // namespace

void RegisterHarnessOption(const std::string& name, const std::string& help) { ExtraOptions()[name] = help; }

std::string HarnessUsage() {
  std::string u =
      "usage: carrom [--headless] [--scene NAME] [--profile DIR] [--pref KEY=INT]... [--pref-str KEY=TEXT]...\n"
      "              [--seed N] [--dt S] [--run-for S] [--script FILE] [--report FILE]";
  for (auto& [name, help] : ExtraOptions()) u += "\n  --" + name + " " + help;
  return u;
}

std::optional<HarnessOptions> ParseHarnessOptions(int argc, char** argv, std::string& error) {
  HarnessOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    auto number = [&](double& out) {
      std::string v;
      if (!value(v)) return false;
      auto n = ParseNumber(v);
      if (!n) {
        error = a + ": '" + v + "' is not a number";
        return false;
      }
      out = *n;
      return true;
    };
    std::string v;
    double n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--profile") {
      if (!value(v)) return std::nullopt;
      o.profile = v;
    } else if (a == "--pref" || a == "--pref-str") {
      std::string key, val;
      if (!value(v)) return std::nullopt;
      if (!SplitAssignment(v, key, val)) {
        error = a + " expects KEY=VALUE, got '" + v + "'";
        return std::nullopt;
      }
      if (a == "--pref-str") {
        o.prefStrings.emplace_back(key, val);
      } else {
        auto iv = ParseNumber(val);
        if (!iv || *iv != static_cast<int32_t>(*iv)) {
          error = "--pref " + key + ": '" + val + "' is not a 32-bit integer";
          return std::nullopt;
        }
        o.prefInts.emplace_back(key, static_cast<int32_t>(*iv));
      }
    } else if (a == "--seed") {
      if (!number(n)) return std::nullopt;
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--dt") {
      if (!number(n)) return std::nullopt;
      if (n <= 0 || n > 0.25) {
        error = "--dt must be above 0 and at most 0.25 seconds";
        return std::nullopt;
      }
      o.dt = n;
    } else if (a == "--run-for") {
      if (!number(n)) return std::nullopt;
      o.runFor = n;
    } else if (a == "--script") {
      if (!value(v)) return std::nullopt;
      o.script = v;
    } else if (a == "--report") {
      if (!value(v)) return std::nullopt;
      o.report = v;
    } else if (a.rfind("--", 0) == 0 && ExtraOptions().count(a.substr(2))) {
      if (!value(v)) return std::nullopt;
      o.extra[a.substr(2)] = v;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

double DefaultRunFor(double lastScriptTime, bool hasScript) { return hasScript ? lastScriptTime + 1.0 : 5.0; }

int RunHarness(int argc, char** argv, const HarnessHooks& hooks) {
  ScriptVerbs::RegisterBuiltins();
  std::string error;
  auto parsed = ParseHarnessOptions(argc, argv, error);
  if (!parsed) {
    fprintf(stderr, "carrom: %s\n%s\n", error.c_str(), HarnessUsage().c_str());
    return 2;
  }
  HarnessOptions opts = *parsed;

  std::vector<ScriptCommand> commands;
  if (opts.script) {
    std::ifstream in(*opts.script);
    if (!in) {
      fprintf(stderr, "carrom: cannot read script '%s'\n", opts.script->c_str());
      return 2;
    }
    auto cmds = ParseScript(in, error);
    if (!cmds) {
      fprintf(stderr, "carrom: %s: %s\n", opts.script->c_str(), error.c_str());
      return 2;
    }
    commands = std::move(*cmds);
  }

  std::optional<TemporaryProfile> scratch;
  std::filesystem::path profileDir;
  if (opts.profile) {
    profileDir = *opts.profile;
  } else if (opts.headless) {
    scratch.emplace();
    profileDir = scratch->dir;
  } else {
    profileDir = PreferenceStore::DefaultFolder();
  }
  PreferenceStore::Install(PreferenceStore::Open(profileDir));
  for (auto& [k, v] : opts.prefInts) PreferenceStore::Current().SetInt(k, v);
  for (auto& [k, v] : opts.prefStrings) PreferenceStore::Current().SetString(k, v);

  Random::Seed(opts.seed);
  int code = 0;
  {
    Runtime rt;
    if (hooks.registerScenes) hooks.registerScenes(rt);
    std::string scene = opts.scene.empty() ? hooks.firstScene : opts.scene;
    if (!rt.HasScene(scene)) {
      fprintf(stderr, "carrom: no scene named '%s'\n", scene.c_str());
      PreferenceStore::Install(std::nullopt);
      return 2;
    }
    for (auto& before : hooks.beforeStart)
      if (!before(rt, opts)) {
        PreferenceStore::Install(std::nullopt);
        return 2;
      }
    auto& runner = rt.Service<ScriptRunner>();
    double lastCommand = commands.empty() ? 0 : commands.back().time;
    runner.SetCommands(std::move(commands));
    if (opts.headless) rt.Service<Input>().SetSource(std::make_unique<ScriptedInput>());
    if (hooks.bootstrap) rt.SetBootstrap(hooks.bootstrap);
    rt.RunBootstrap();
    rt.LoadSceneNow(scene);

    if (opts.headless) {
      double runFor = opts.runFor.value_or(DefaultRunFor(lastCommand, opts.script.has_value()));
      float dt = static_cast<float>(opts.dt);
      while (rt.Time() + 1e-9 < runFor && !rt.quitRequested) rt.Tick(dt);
    } else if (hooks.runWindowed) {
      code = hooks.runWindowed(rt, opts);
    } else {
      fprintf(stderr, "carrom: this build has no window; use --headless\n");
      code = 1;
    }
    for (auto& after : hooks.afterRun) after(rt, opts);
    if (opts.report && !WriteReport(rt, *opts.report)) code = 1;
  }
  PreferenceStore::Install(std::nullopt);
  return code;
}

}  // namespace engine
