// Rendering cost: one 1080 x 1920 frame of a board with 20 sprites and a HUD of about 30 UI elements, drawn
// offscreen by the software renderer (single-threaded), against the same frame without the HUD and the frame of
// a shot in play (every piece moved since the last frame, so only the board itself comes cached); and the time
// from starting the game to its first frame, headless and in a window (the window case needs DISPLAY, e.g.
// Xvfb :99). Run: bench_render [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/asset_names.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/spawn_process.h"
#include "engine/render/asset_folders.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

extern char** environ;

namespace {

using engine::Object;
using engine::Runtime;
using engine::Vec2;

void Sprite(Runtime& rt, std::string_view name, Vec2 at, float scale, int order) {
  Object* o = rt.CreateObject(std::string(name));
  o->transform.localPosition = {at.x, at.y, 0};
  o->transform.localScale = {scale, scale, 1};
  auto* s = o->AddComponent<engine::SpriteRenderer>();
  s->sprite = std::string(name);
  s->order = order;
}

Object* Ui(Runtime& rt, Object* parent, Vec2 anchor, Vec2 size, Vec2 offset) {
  Object* o = rt.CreateObject("HUD Element", parent);
  o->AddComponent<engine::RectTransform>()->Place(anchor, size, offset);
  return o;
}

void ImageAt(Runtime& rt, Object* parent, std::string_view sprite, Vec2 anchor, Vec2 size, Vec2 offset,
             float fill = 1) {
  auto* image = Ui(rt, parent, anchor, size, offset)->AddComponent<engine::Image>();
  image->sprite = std::string(sprite);
  image->filled = fill < 1;
  image->fillAmount = fill;
}

void TextAt(Runtime& rt, Object* parent, const std::string& text, Vec2 anchor, Vec2 size, Vec2 offset, int px) {
  auto* t = Ui(rt, parent, anchor, size, offset)->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = px;
}

// Background, shadow, board, 19 pieces and the striker: 22 sprites. Returns the HUD root (31 UI elements).
Object* BuildMatchFrame(Runtime& rt) {
  rt.CreateObject("Main Camera")->AddComponent<engine::Camera>();
  Sprite(rt, assets::kBackgrounds[0], {0, 0}, 1.0417f, 0);
  Sprite(rt, assets::kBoardShadow, {0, 0}, 1, 1);
  Sprite(rt, assets::kBoard, {0, 0}, 1, 2);
  for (int i = 0; i < 19; ++i) {
    float a = static_cast<float>(i) * 0.33f;
    std::string_view piece = i == 0 ? assets::kPieceQueen : (i % 2 ? assets::kPieceWhite : assets::kPieceBlack);
    Sprite(rt, piece, {0.4f * (i % 3) * std::cos(a), 0.4f * (i % 3) * std::sin(a)}, 0.45f, 3);
  }
  Sprite(rt, assets::kStrikers[0], {0, -1.741f}, 0.4f, 4);

  Object* hud = rt.CreateObject("HUD");
  hud->AddComponent<engine::RectTransform>()->Stretch();
  for (int side = 0; side < 2; ++side) {
    Vec2 anchor{side == 0 ? 0.0f : 1.0f, 0};
    float dir = side == 0 ? 1.0f : -1.0f;
    ImageAt(rt, hud, assets::kPanel, anchor, {500, 220}, {20 * dir, 20});
    ImageAt(rt, hud, assets::kAvatars[static_cast<size_t>(side)], anchor, {160, 160}, {40 * dir, 50});
    ImageAt(rt, hud, assets::kLoaderRing, anchor, {180, 180}, {30 * dir, 40}, 0.3f + 0.4f * static_cast<float>(side));
    TextAt(rt, hud, side == 0 ? "Player 1" : "Player 2", anchor, {280, 60}, {220 * dir, 60}, 44);
    TextAt(rt, hud, std::to_string(side * 20 + 10), anchor, {120, 60}, {260 * dir, 130}, 48);
    ImageAt(rt, hud, side == 0 ? assets::kPieceWhite : assets::kPieceBlack, anchor, {70, 70}, {400 * dir, 125});
    ImageAt(rt, hud, assets::kQueenSlot, anchor, {80, 80}, {400 * dir, 40});
    TextAt(rt, hud, "Red not recovered", anchor, {440, 50}, {30 * dir, 250}, 30);
  }
  ImageAt(rt, hud, assets::kPanel, {0.5f, 1}, {1000, 260}, {0, -20});
  const char* buttons[] = {"Chat", "Home", "Share", "Sound"};
  for (int i = 0; i < 4; ++i) {
    Object* b = Ui(rt, hud, {0.5f, 1}, {220, 100}, {-375.0f + 250 * static_cast<float>(i), -150});
    b->AddComponent<engine::Image>()->sprite = std::string(assets::kButtonGreen);
    b->AddComponent<engine::Button>();
    TextAt(rt, b, buttons[i], {0.5f, 0.5f}, {220, 100}, {}, 40);
  }
  TextAt(rt, hud, "Collect <color=#ffffffff>WHITE</color> coins", {0.5f, 1}, {900, 70}, {0, -50}, 44);
  TextAt(rt, hud, "Please wait...Waiting for opponent", {0.5f, 0.5f}, {900, 70}, {0, 400}, 40);
  ImageAt(rt, hud, assets::kIconCoin, {0.5f, 0}, {90, 90}, {-60, 260});
  ImageAt(rt, hud, assets::kIconGem, {0.5f, 0}, {90, 90}, {60, 260});
  rt.Flush();
  return hud;
}

void RenderFrame(benchmark::State& state, bool withHud, bool moving = false) {
  engine::Log::SetEcho(false);
  engine::AssetFolders::Clear();
  engine::AssetFolders::Add(CARROM_ASSET_DIR);
  Runtime rt;
  Object* hud = BuildMatchFrame(rt);
  hud->SetActive(withHud);
  std::vector<Object*> pieces;
  for (engine::SpriteRenderer* s : rt.FindObjectsOfType<engine::SpriteRenderer>())
    if (s->order >= 3) pieces.push_back(s->object());
  engine::Renderer& renderer = rt.Service<engine::Renderer>();
  renderer.Draw();  // textures, fonts and text surfaces are made once, outside the timing
  float step = 0.01f;
  for (auto _ : state) {
    if (moving) {
      for (Object* p : pieces) p->transform.localPosition.x += step;
      step = -step;
    }
    renderer.Draw();
    benchmark::ClobberMemory();
  }
}

void BM_FrameBoardOnly(benchmark::State& state) { RenderFrame(state, false); }
void BM_FrameBoardAndHud(benchmark::State& state) { RenderFrame(state, true); }
void BM_FrameMovingPiecesAndHud(benchmark::State& state) { RenderFrame(state, true, true); }
BENCHMARK(BM_FrameBoardOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBoardAndHud)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMovingPiecesAndHud)->Unit(benchmark::kMillisecond);

// Wall time of a whole run of the game that stops after its first frame: start to first frame, plus teardown.
// The gallery scene is the heaviest one to build (every sprite and card).
void RunGame(benchmark::State& state, const std::vector<std::string>& extra) {
  std::vector<std::string> argv = {CARROM_BINARY_DIR "/app/carrom", "--scene", "gallery"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    auto pid = engine::SpawnProcess(argv);
    int status = 0;
    if (!pid || waitpid(*pid, &status, 0) != *pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not run to its first frame");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

void BM_StartToFirstFrameHeadless(benchmark::State& state) {
  // A headless run draws only for a screenshot: ask for one of its single frame.
  std::string shot = "/tmp/carrom-bench-first-frame-" + std::to_string(::getpid()) + ".png";
  RunGame(state, {"--headless", "--run-for", "0.016", "--screenshot", shot});
  std::remove(shot.c_str());
}
// Start of the game to its first frame on screen, in the scene a plain start opens: from the spawn to the log
// line the window writes right after presenting its first frame (teardown not counted).
void BM_StartToFirstFrameWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY (start Xvfb :99 and set DISPLAY=:99)");
    return;
  }
  std::string exe = CARROM_BINARY_DIR "/app/carrom";
  std::string profile = "/tmp/carrom-bench-window-" + std::to_string(::getpid());
  std::vector<const char*> argv = {exe.c_str(), "--run-for", "0.001", "--profile", profile.c_str(), nullptr};
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string seen;
    char buf[512];
    bool shown = false;
    for (ssize_t n; rc == 0 && !shown && (n = read(out[0], buf, sizeof buf)) > 0;) {
      seen.append(buf, static_cast<size_t>(n));
      shown = seen.find("window: first frame shown") != std::string::npos;
    }
    auto at = std::chrono::steady_clock::now();
    while (read(out[0], buf, sizeof buf) > 0) {
    }
    close(out[0]);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !shown) {
      state.SkipWithError("the game did not show a first frame");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(at - start).count());
  }
  std::filesystem::remove_all(profile);
}
BENCHMARK(BM_StartToFirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToFirstFrameWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
