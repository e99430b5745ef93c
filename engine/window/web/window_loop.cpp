#include "engine/window/window_loop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/harness/harness.h"
#include "engine/harness/report.h"
#include "engine/render/renderer.h"
#include "engine/window/live_devices.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";

// The page's one live run. The browser calls Frame once per display refresh; main's stack, and with it the
// runtime, stays as it is meanwhile (the main loop is entered as an infinite loop that never returns).
struct PageRun {
  Runtime* rt = nullptr;
  std::optional<double> runFor;
  FrameClock clock;
  bool shown = false;
  std::string report;  // the text carrom_report_json last handed out
};

PageRun& Page() {
  static PageRun run;
  return run;
}

void Frame(void*) {
  PageRun& run = Page();
  Runtime& rt = *run.rt;
  Runtime::Scope scope(rt);
  rt.Tick(run.clock.Next());
  if (!run.shown) {
    run.shown = true;
    Log::Info("window: first frame shown");
    EM_ASM(if (Module.carromReady) Module.carromReady(););
  }
  if (rt.quitRequested || (run.runFor && rt.UnscaledTime() >= *run.runFor)) {
    // A page cannot close its tab: it stops, and the shell says so.
    emscripten_cancel_main_loop();
    StopLiveInput(rt);
    rt.Service<AudioSystem>().SetBackend(nullptr);
    EM_ASM(if (Module.carromQuit) Module.carromQuit(););
  }
}

}  // namespace

bool FitScreenToWindow(Runtime&, const HarnessOptions& options) {
  if (options.headless || options.screen) return true;
  int width = 0, height = 0;
  if (emscripten_get_canvas_element_size(kCanvas, &width, &height) == EMSCRIPTEN_RESULT_SUCCESS && width > 0 &&
      height > 0)
    Screen::SetShape(width, height);
  return true;
}

int RunWindowed(Runtime& rt, const HarnessOptions& options) {
  Runtime::Scope scope(rt);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as fingers only, never twice
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error("window: cannot start the canvas: %s", SDL_GetError());
    return 1;
  }
  // The window's size is the canvas' CSS size; with high DPI allowed SDL gives it the device's pixels, so the
  // layout draws at the screen's own density. The canvas keeps filling the screen when the browser resizes it.
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  SDL_Window* window =
      SDL_CreateWindow("Carrom", 0, 0, std::max(1, static_cast<int>(std::lround(cssWidth))),
                       std::max(1, static_cast<int>(std::lround(cssHeight))),
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window || !rt.Service<Renderer>().AttachWindow(window)) {
    Log::Error("window: cannot draw into the canvas: %s", SDL_GetError());
    return 1;
  }
  OpenSound(rt);  // the browser lets it sound after the player's first touch (the shell resumes it then)
  StartLiveInput(rt);
  PageRun& run = Page();
  run.rt = &rt;
  run.runFor = options.runFor;
  run.clock = FrameClock();
  emscripten_set_main_loop_arg(Frame, nullptr, 0, true);
  return 0;  // not reached: the browser runs the frames from here on
}

}  // namespace engine

// The page's script reads the game's state (the same JSON as --report) and presses its back key.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* carrom_report_json() {
  engine::PageRun& run = engine::Page();
  if (!run.rt) return "null";  // not started yet
  engine::Runtime::Scope scope(*run.rt);
  run.report = engine::BuildReport(*run.rt).dump(1);
  return run.report.c_str();
}

EMSCRIPTEN_KEEPALIVE void carrom_back() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  e.key.keysym.sym = SDLK_AC_BACK;
  SDL_PushEvent(&e);  // sampled with the next frame's input
}

}
