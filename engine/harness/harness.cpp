#include "engine/harness/harness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/harness/input_recorder.h"
#include "engine/harness/report.h"
#include "engine/harness/script.h"
#include "engine/harness/scripted_input.h"
#include "engine/store/preference_store.h"

namespace engine {
namespace {

// A headless run without --profile plays on a throwaway profile, so it neither reads nor changes the player's.
struct TemporaryProfile {
  std::filesystem::path dir;
  TemporaryProfile() {
    // A writable array, because mkdtemp fills in the X characters in place. On failure dir stays
    // empty and the destructor removes nothing.
    char pattern[] = "/tmp/carrom-profile-XXXXXX";
    if (char* made = mkdtemp(pattern)) dir = made;
  }
  ~TemporaryProfile() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

std::string JoinNames(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

// The comment that heads a record: how it was made and how to replay it (with the seed the run had, which the
// system may have drawn).
std::string RecordHeader(int argc, char** argv, const std::string& path, uint64_t seed) {
  std::string command = "carrom";
  for (int i = 1; i < argc; ++i) command += std::string(" ") + argv[i];
  return "The input of a run, frame by frame. Replay it with the run's other options and profile:\n"
         "  carrom --headless --script " + path + " --seed " + std::to_string(seed) + " ...\n"
         "Recorded by: " + command;
}

}  // namespace

// A script gets one second after its last command: a last command at 12 gives 13 seconds. Without
// a script the run lasts 5.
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
  if (opts.help) {
    printf("%s\nscript commands: %s (see README)\n", HarnessUsage().c_str(), JoinNames(ScriptVerbs::Names()).c_str());
    return 0;
  }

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
  std::ofstream recordFile;
  if (opts.record) {
    recordFile.open(*opts.record);
    if (!recordFile) {
      fprintf(stderr, "carrom: cannot write the record '%s'\n", opts.record->c_str());
      return 2;
    }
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
  struct Uninstall {
    ~Uninstall() { PreferenceStore::Install(std::nullopt); }
  } uninstall;  // after the runtime is gone, on every way out
  for (auto& [k, v] : opts.prefInts) PreferenceStore::Current().SetInt(k, v);
  for (auto& [k, v] : opts.prefStrings) PreferenceStore::Current().SetString(k, v);

  const uint64_t seed = opts.seed.value_or(Random::SystemSeed());
  if (!opts.seed) Log::Info("random seed %llu, drawn (--seed replays it)", static_cast<unsigned long long>(seed));
  Random::Seed(seed);
  if (opts.screen) Screen::SetShape(opts.screen->first, opts.screen->second);
  int code = 0;
  {
    Runtime rt;
    if (hooks.registerScenes) hooks.registerScenes(rt);
    std::string scene = opts.scene.empty() ? hooks.firstScene : opts.scene;
    if (!rt.HasScene(scene)) {
      fprintf(stderr, "carrom: no scene named '%s'; the scenes are: %s\n", scene.c_str(),
              JoinNames(rt.SceneNames()).c_str());
      return 2;
    }
    for (auto& before : hooks.beforeStart)
      if (!before(rt, opts)) return 2;
    auto& runner = rt.Service<ScriptRunner>();
    double lastCommand = commands.empty() ? 0 : commands.back().time;
    runner.SetCommands(std::move(commands));
    // A window run keeps the script's input too: the window adds its live input under it.
    if (opts.headless || opts.script) rt.Service<Input>().SetSource(std::make_unique<ScriptedInput>());
    if (hooks.bootstrap) rt.SetBootstrap(hooks.bootstrap);
    rt.RunBootstrap();
    rt.LoadSceneNow(scene);

    std::optional<InputRecorder> recorder;
    if (opts.record) {
      recorder.emplace(recordFile, RecordHeader(argc, argv, *opts.record, seed), rt.UnscaledTime());
      rt.Service<Input>().SetObserver([&recorder](Runtime& r, const InputFrame& f) { recorder->Record(r, f); });
    }

    if (opts.headless) {
      double runFor = opts.runFor.value_or(DefaultRunFor(lastCommand, opts.script.has_value()));
      float dt = static_cast<float>(opts.dt);
      while (rt.UnscaledTime() + 1e-9 < runFor && !rt.quitRequested)
        rt.Tick(runner.FrameLength(rt.UnscaledTime(), dt));
    } else if (hooks.runWindowed) {
      code = hooks.runWindowed(rt, opts);
    } else {
      fprintf(stderr, "carrom: this build has no window; use --headless\n");
      code = 1;
    }
    if (recorder) {
      rt.Service<Input>().SetObserver(nullptr);
      recorder->Finish(rt);
    }
    for (auto& after : hooks.afterRun) after(rt, opts);
    if (opts.report && !WriteReport(rt, *opts.report)) code = 1;
  }
  return code;
}

}  // namespace engine
