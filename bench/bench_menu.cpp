// The menu's costs: one frame of the home screen drawn offscreen by the software renderer against one frame of
// the pass-and-play board with its HUD (the baseline, same renderer, same run), both standing still and with
// their animations and timers running between frames; the menu on a fresh profile (the login panel over the home
// screen) and signed in; a frame of the menu's fade from one panel to the next (everything drawn changes), and
// the slowest frame of a whole transition (a panel opened or closed, its fade and the second after it); the time
// from a click on PASS AND PLAY to the first drawn frame of the match (the scene load, the match's first update
// and its first frame); and the menu's frame time in a window, from a run of a few seconds (needs DISPLAY, e.g.
// Xvfb :94).
// Run: bench_menu [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/spawn_process.h"
#include "engine/render/asset_folders.h"
#include "engine/render/renderer.h"
#include "engine/store/preference_store.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "game/profile/persistent_managers.h"
#include "game/profile/profile_keys.h"
#include "game/scenes/game_scenes.h"

namespace {

using engine::Runtime;

constexpr float kFrame = 1.0f / 60;

enum class Profile { Fresh, SignedIn };

void Prepare(Runtime& rt, const char* scene, Profile profile = Profile::Fresh) {
  engine::Log::SetEcho(false);
  engine::AssetFolders::Clear();
  engine::AssetFolders::Add(CARROM_ASSET_DIR);
  engine::PreferenceStore::Install(engine::PreferenceStore::InMemory());
  if (profile == Profile::SignedIn) game::keys::kName.Set("Guest 4821");  // a named player skips the login panel
  game::GameHarnessHooks().registerScenes(rt);
  rt.SetBootstrap(game::CreatePersistentManagers);
  rt.RunBootstrap();
  rt.LoadSceneNow(scene);
  for (int i = 0; i < 90; ++i) rt.Tick(kFrame);  // past the menu's one-second level update
}

enum class Between { Nothing, Frame, Fade };

// Draws the scene again and again. Between draws (untimed): nothing, one frame of game time (each draw shows
// what the scene's animations and timers changed), or a frame of the menu's fade, started again whenever it ends.
void DrawScene(benchmark::State& state, const char* scene, Between between, Profile profile = Profile::Fresh) {
  Runtime rt;
  Prepare(rt, scene, profile);
  engine::Renderer& renderer = rt.Service<engine::Renderer>();
  engine::Animator* fade = nullptr;
  if (between == Between::Fade) fade = rt.Find("Canvas")->GetComponent<engine::Animator>();
  renderer.Draw();  // textures and text made once, outside the timing
  for (auto _ : state) {
    if (between != Between::Nothing) {
      state.PauseTiming();
      if (fade && !fade->isPlaying()) fade->SetTrigger("fade");
      rt.Tick(kFrame);
      state.ResumeTiming();
    }
    renderer.Draw();
    benchmark::ClobberMemory();
  }
  engine::PreferenceStore::Install(std::nullopt);
}

void BM_FrameMenu(benchmark::State& state) { DrawScene(state, "menu", Between::Nothing); }
void BM_FrameMenuSignedIn(benchmark::State& state) {
  DrawScene(state, "menu", Between::Nothing, Profile::SignedIn);
}
void BM_FrameMatchBaseline(benchmark::State& state) { DrawScene(state, "OfflineMatch", Between::Nothing); }
void BM_FrameMenuPlaying(benchmark::State& state) { DrawScene(state, "menu", Between::Frame); }
void BM_FrameMenuFade(benchmark::State& state) { DrawScene(state, "menu", Between::Fade); }
void BM_FrameMenuFadeSignedIn(benchmark::State& state) {
  DrawScene(state, "menu", Between::Fade, Profile::SignedIn);
}
void BM_FrameMatchPlaying(benchmark::State& state) { DrawScene(state, "OfflineMatch", Between::Frame); }

// Whole transitions: the computer level panel opened and closed in turn, each with the menu's fade and the second
// after it, drawn frame by frame (game time passes between draws, untimed). The time is the slowest frame's;
// mean_ms is the frames' mean.
void TransitionFrames(benchmark::State& state, Profile profile) {
  Runtime rt;
  Prepare(rt, "menu", profile);
  engine::Renderer& renderer = rt.Service<engine::Renderer>();
  auto* open = rt.Find("VsComputerButton")->GetComponent<engine::Button>();
  engine::Button* close = nullptr;
  auto frame = [&] {
    rt.Tick(kFrame);
    auto start = std::chrono::steady_clock::now();
    renderer.Draw();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (int i = 0; i < 90; ++i) frame();  // textures and text made, the layer built
  double sum = 0;
  int64_t frames = 0, transitions = 0;
  for (auto _ : state) {
    if (transitions++ % 2 == 0) {
      open->Click();
    } else {
      if (!close) close = rt.Find("CloseComputerLevelButton")->GetComponent<engine::Button>();
      close->Click();
    }
    double slowest = 0;
    for (int i = 0; i < 75; ++i, ++frames) {
      double s = frame();
      slowest = std::max(slowest, s);
      sum += s;
    }
    state.SetIterationTime(slowest);
  }
  state.counters["mean_ms"] = 1e3 * sum / static_cast<double>(frames);
  engine::PreferenceStore::Install(std::nullopt);
}
void BM_MenuTransitionSlowestFrame(benchmark::State& state) { TransitionFrames(state, Profile::Fresh); }
void BM_MenuTransitionSlowestFrameSignedIn(benchmark::State& state) { TransitionFrames(state, Profile::SignedIn); }

void BM_PassAndPlayClickToFirstMatchFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Runtime rt;
    Prepare(rt, "menu");
    engine::Renderer& renderer = rt.Service<engine::Renderer>();
    renderer.Draw();
    auto* button = rt.Find("PassAndPlayButton")->GetComponent<engine::Button>();
    state.ResumeTiming();
    button->Click();
    while (rt.SceneName() != "OfflineMatch") rt.Tick(kFrame);
    rt.Tick(kFrame);  // the match's first frame: its Start, and the frame drawn
    renderer.Draw();
    state.PauseTiming();
    engine::PreferenceStore::Install(std::nullopt);
    state.ResumeTiming();
  }
}

// Frames per second of a windowed run of the menu: its report's frame count over its game time.
void BM_MenuFrameWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY (start Xvfb :94 and set DISPLAY=:94)");
    return;
  }
  const std::string dir = "/tmp/carrom-bench-menu-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  for (auto _ : state) {
    auto pid = engine::SpawnProcess({CARROM_BINARY_DIR "/app/carrom", "--run-for", "4", "--profile", dir + "/p",
                                     "--report", dir + "/r.json"});
    int status = 0;
    if (!pid || waitpid(*pid, &status, 0) != *pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not run in a window");
      break;
    }
    std::ifstream in(dir + "/r.json");
    nlohmann::json report = nlohmann::json::parse(in);
    const double seconds = report["time"], frames = report["frame"];
    state.SetIterationTime(seconds / frames);
  }
  std::filesystem::remove_all(dir);
}

BENCHMARK(BM_FrameMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMenuSignedIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMatchBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMenuPlaying)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMenuFade)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMenuFadeSignedIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMatchPlaying)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuTransitionSlowestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MenuTransitionSlowestFrameSignedIn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PassAndPlayClickToFirstMatchFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MenuFrameWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
