// Rendering cost: one 1080 x 1920 frame of a board with 20 sprites and a HUD of about 30 UI elements, drawn
// offscreen by the software renderer (single-threaded), against the same frame without the HUD and the frame of
// a shot in play (every piece moved since the last frame, so only the board itself comes cached); the same
// frames in a software window of that size, presented. The time from starting the game to its first frame,
// headless and in a window; a window left alone: its CPU and its peak memory. The window figures have a bare
// SDL window of the game's size as their baseline, empty or showing the images of the game's first frame (this
// program runs it with --bare-window). The window cases need DISPLAY (e.g. Xvfb :95).
// Run: bench_render [--benchmark_filter=...]
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "assets/asset_names.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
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

// Frames drawn by the renderer offscreen, or with `window` into a 1080 x 1920 window on the software renderer,
// presented (the offscreen frames are the baseline of the window's). draw_ms leaves the presenting out.
void RenderFrame(benchmark::State& state, bool withHud, bool moving = false, bool window = false) {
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
  SDL_Window* shown = nullptr;
  if (window) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 ||
        !(shown = SDL_CreateWindow("Frame", 0, 0, engine::Screen::width(), engine::Screen::height(), 0)) ||
        !renderer.AttachWindow(shown)) {
      state.SkipWithError("no window");
      return;
    }
  }
  double drawing = 0;  // seconds, without presenting
  auto frame = [&] {
    auto start = std::chrono::steady_clock::now();
    renderer.Draw();
    drawing += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (shown) SDL_RenderPresent(renderer.sdl());
  };
  frame();  // textures, fonts and text surfaces are made once, outside the timing
  drawing = 0;
  float step = 0.01f;
  for (auto _ : state) {
    if (moving) {
      for (Object* p : pieces) p->transform.localPosition.x += step;
      step = -step;
    }
    frame();
    benchmark::ClobberMemory();
  }
  state.counters["draw_ms"] = benchmark::Counter(1000 * drawing, benchmark::Counter::kAvgIterations);
  if (!shown) return;
  renderer.DetachWindow();
  SDL_DestroyWindow(shown);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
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

// ---- In a window (these need DISPLAY, e.g. `Xvfb :95 -screen 0 720x1280x24 &` and DISPLAY=:95).

constexpr int kWindowWidth = 540, kWindowHeight = 960;  // the game's window
constexpr const char* kBareWindowOption = "--bare-window";
constexpr const char* kFirstFrameLine = "window: first frame shown";

bool NeedDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY")) return true;
  state.SkipWithError("no DISPLAY (start Xvfb :95 and set DISPLAY=:95)");
  return false;
}

void BM_WindowFrameBoardAndHud(benchmark::State& state) {
  if (NeedDisplay(state)) RenderFrame(state, true, false, true);
}
void BM_WindowFrameMovingPiecesAndHud(benchmark::State& state) {
  if (NeedDisplay(state)) RenderFrame(state, true, true, true);
}
BENCHMARK(BM_WindowFrameBoardAndHud)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameMovingPiecesAndHud)->Unit(benchmark::kMillisecond);

// The baseline of the window benches, run as this program with --bare-window SECONDS [IMAGE...]: an SDL window
// of the game's size with the game's renderer flags that decodes the images, makes textures of them and shows
// them, redrawn and presented once per display refresh, and nothing else. It logs the game's first-frame line.
int BareWindow(double seconds, const std::vector<std::string>& files) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                        kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                           : nullptr;
  if (window && !r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return 1;
  SDL_RenderSetLogicalSize(r, engine::Screen::width(), engine::Screen::height());
  std::vector<SDL_Texture*> textures;
  for (const std::string& file : files) {
    SDL_Surface* image = IMG_Load(file.c_str());
    if (!image) return 1;
    textures.push_back(SDL_CreateTextureFromSurface(r, image));
    SDL_FreeSurface(image);
  }
  SDL_DisplayMode mode{};
  int hz = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  const Uint64 frequency = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
  auto secondsSince = [&](Uint64 t) { return static_cast<double>(SDL_GetPerformanceCounter() - t) / frequency; };
  for (bool first = true; secondsSince(start) < seconds; first = false) {
    Uint64 frame = SDL_GetPerformanceCounter();
    for (SDL_Event e; SDL_PollEvent(&e);) {
    }
    SDL_RenderClear(r);
    for (SDL_Texture* t : textures) {
      SDL_Rect at{0, 0, 0, 0};
      SDL_QueryTexture(t, nullptr, nullptr, &at.w, &at.h);
      SDL_RenderCopy(r, t, nullptr, &at);
    }
    SDL_RenderPresent(r);
    if (first) fprintf(stderr, "%s\n", kFirstFrameLine);
    double rest = 1.0 / hz - secondsSince(frame);
    if (rest > 0) SDL_Delay(static_cast<Uint32>(rest * 1000));
  }
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// The image files the first frame of a plain start shows (its active sprites and UI images), from a headless
// report of that frame.
std::vector<std::string> StartImages() {
  std::string report = "/tmp/carrom-bench-start-" + std::to_string(::getpid()) + ".json";
  auto pid =
      engine::SpawnProcess({CARROM_BINARY_DIR "/app/carrom", "--headless", "--run-for", "0.016", "--report", report});
  int status = 0;
  if (!pid || waitpid(*pid, &status, 0) != *pid) return {};
  std::ifstream in(report);
  nlohmann::json objects = nlohmann::json::parse(in, nullptr, false)["objects"];
  std::remove(report.c_str());
  std::map<int, const nlohmann::json*> byId;
  for (const nlohmann::json& o : objects) byId[o["id"].get<int>()] = &o;
  auto shown = [&](const nlohmann::json* o) {
    for (; o; o = (*o)["parent"].is_null() ? nullptr : byId[(*o)["parent"].get<int>()])
      if (!(*o)["active"].get<bool>()) return false;
    return true;
  };
  std::set<std::string> names;
  for (const nlohmann::json& o : objects) {
    if (!shown(&o)) continue;
    if (o.contains("sprite")) names.insert(o["sprite"].get<std::string>());
    auto image = o.find("components");
    if (image != o.end() && image->contains("Image") && (*image)["Image"]["enabled"].get<bool>())
      names.insert((*image)["Image"]["sprite"].get<std::string>());
  }
  engine::AssetFolders::Clear();
  engine::AssetFolders::Add(CARROM_ASSET_DIR);
  std::vector<std::string> files;
  for (const std::string& name : names)
    if (auto path = engine::AssetFolders::Resolve(name)) files.push_back(path->string());
  return files;
}

// A window program started with its stderr read here: when its first frame is up, its CPU time, its memory.
class WindowProcess {
 public:
  explicit WindowProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    err_ = out[0];
  }
  ~WindowProcess() { Finish(); }
  // Reads its log until the first-frame line; false when it ended without one.
  bool WaitForFirstFrame() {
    std::string seen;
    char buf[512];
    for (ssize_t n; pid_ && (n = read(err_, buf, sizeof buf)) > 0;) {
      seen.append(buf, static_cast<size_t>(n));
      if (seen.find(kFirstFrameLine) != std::string::npos) return true;
    }
    return false;
  }
  double CpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
    if (f.size() < 13) return 0;
    return static_cast<double>(std::stoll(f[11]) + std::stoll(f[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  // A memory figure of its /proc status in MB: "VmHWM" (the peak so far), "VmRSS" (now). (Not the rusage of its
  // end: that counts this process's memory too, which the child had at its spawn.)
  double Megabytes(const std::string& field) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    return 0;
  }
  // Waits for its end (reading the rest of its log); false when it failed.
  bool Finish() {
    if (!pid_) return false;
    char buf[512];
    while (read(err_, buf, sizeof buf) > 0) {
    }
    close(err_);
    int status = 0;
    pid_t pid = std::exchange(pid_, 0);
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t pid_ = 0;
  int err_ = -1;
};

std::vector<std::string> GameWindow(const std::string& runFor, const std::string& profile) {
  return {CARROM_BINARY_DIR "/app/carrom", "--run-for", runFor, "--profile", profile};
}
std::vector<std::string> BareWindowArgs(const std::string& runFor, bool withImages) {
  std::vector<std::string> args = {"/proc/self/exe", kBareWindowOption, runFor};
  if (withImages)
    for (const std::string& f : StartImages()) args.push_back(f);
  return args;
}
std::string BenchProfile() { return "/tmp/carrom-bench-window-" + std::to_string(::getpid()); }

// Start to first frame on screen: from the spawn to the first-frame log line (teardown not counted).
void StartToFirstFrame(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    WindowProcess p(args);
    bool shown = p.WaitForFirstFrame();
    auto at = std::chrono::steady_clock::now();
    if (!shown || !p.Finish()) {
      state.SkipWithError("the window did not show a first frame");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(at - start).count());
  }
}

// The game in the scene a plain start opens.
void BM_StartToFirstFrameWindow(benchmark::State& state) {
  if (!NeedDisplay(state)) return;
  StartToFirstFrame(state, GameWindow("0.001", BenchProfile()));
  std::filesystem::remove_all(BenchProfile());
}
// The bare window, empty (/0) or decoding and showing the images of the game's first frame (/1).
void BM_StartToFirstFrameBareWindow(benchmark::State& state) {
  if (!NeedDisplay(state)) return;
  StartToFirstFrame(state, BareWindowArgs("0.001", state.range(0) == 1));
}
BENCHMARK(BM_StartToFirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToFirstFrameWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToFirstFrameBareWindow)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A window left alone: its CPU from 1 s to 3 s after its first frame (in % of one core, all its threads), its
// resident memory then and its peak by then. The renderer is SDL's choice, or the one SDL_RENDER_DRIVER names.
void IdleWindow(benchmark::State& state, const std::vector<std::string>& args) {
  constexpr double kFrom = 1.0, kTo = 3.0;
  double cpuShare = 0, megabytes = 0, peakMegabytes = 0;  // summed over the iterations
  for (auto _ : state) {
    WindowProcess p(args);
    if (!p.WaitForFirstFrame()) {
      state.SkipWithError("the window did not show a first frame");
      break;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(kFrom));
    double cpu = p.CpuSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(kTo - kFrom));
    cpu = p.CpuSeconds() - cpu;
    double now = p.Megabytes("VmRSS"), peak = p.Megabytes("VmHWM");
    if (!p.Finish()) {
      state.SkipWithError("the window run failed");
      break;
    }
    state.SetIterationTime(kTo - kFrom);
    cpuShare += cpu / (kTo - kFrom);
    megabytes += now;
    peakMegabytes += peak;
  }
  state.counters["idle_cpu_pct"] = benchmark::Counter(100 * cpuShare, benchmark::Counter::kAvgIterations);
  state.counters["rss_MB"] = benchmark::Counter(megabytes, benchmark::Counter::kAvgIterations);
  state.counters["peak_MB"] = benchmark::Counter(peakMegabytes, benchmark::Counter::kAvgIterations);
}
void BM_IdleWindow(benchmark::State& state) {
  if (!NeedDisplay(state)) return;
  IdleWindow(state, GameWindow("3.5", BenchProfile()));
  std::filesystem::remove_all(BenchProfile());
}
void BM_IdleBareWindow(benchmark::State& state) {
  if (!NeedDisplay(state)) return;
  IdleWindow(state, BareWindowArgs("3.5", true));
}
// A pass-and-play match waiting for the first shot: the board still, the turn timer running.
void BM_IdleWindowMatch(benchmark::State& state) {
  if (!NeedDisplay(state)) return;
  std::vector<std::string> args = GameWindow("3.5", BenchProfile());
  args.insert(args.end(), {"--scene", "OfflineMatch"});
  IdleWindow(state, args);
  std::filesystem::remove_all(BenchProfile());
}
BENCHMARK(BM_IdleWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IdleWindowMatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IdleBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string_view(argv[1]) == kBareWindowOption)
    return BareWindow(std::atof(argv[2]), std::vector<std::string>(argv + 3, argv + argc));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
