#include "engine/window/window_loop.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/harness/harness.h"
#include "engine/render/renderer.h"
#include "engine/window/live_devices.h"

namespace engine {
namespace {

constexpr int kDefaultHeight = 960;

// The display's frame time. Presenting waits for it with vsync; without (a software renderer, a virtual
// display) frames would follow each other at once and take a whole core, so the loop waits out the rest.
double RefreshPeriod(SDL_Window* window) {
  SDL_DisplayMode mode{};
  bool known = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0;
  return 1.0 / (known ? mode.refresh_rate : 60);
}

}  // namespace

bool FitScreenToWindow(Runtime&, const HarnessOptions&) { return true; }  // the window opens in the screen's shape

int RunWindowed(Runtime& rt, const HarnessOptions& options) {
  Runtime::Scope scope(rt);  // the window runs this one runtime; its start-up and shutdown code reads it too
  Renderer& renderer = rt.Service<Renderer>();
  renderer.PrefetchSceneImages();  // decoded while the window and its renderer come up
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as fingers only, never twice
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    fprintf(stderr, "carrom: cannot open a window (%s); use --headless\n", SDL_GetError());
    return 1;
  }
  // With no display SDL falls back to a driver that draws nowhere: the game would run unseen until killed.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!chosen && (driver == "offscreen" || driver == "dummy")) {
    fprintf(stderr, "carrom: there is no display to open a window on; use --headless to run without one\n");
    SDL_Quit();
    return 1;
  }
  // The window opens in the screen's shape (--screen); a later resize keeps that layout, scaled with bars.
  const int width =
      static_cast<int>(std::lround(static_cast<double>(kDefaultHeight) * Screen::width() / Screen::height()));
  SDL_Window* window = SDL_CreateWindow("Carrom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        kDefaultHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window || !renderer.AttachWindow(window)) {
    fprintf(stderr, "carrom: cannot open a window (%s); use --headless\n", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  OpenSound(rt);
  StartLiveInput(rt);

  FrameClock clock;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double period = RefreshPeriod(window);
  while (!rt.quitRequested && (!options.runFor || rt.UnscaledTime() < *options.runFor)) {
    Uint64 now = SDL_GetPerformanceCounter();
    rt.Tick(clock.Next());
    if (rt.Frame() == 1) Log::Info("window: first frame shown");  // start-up time is measured up to this line
    double rest = period - static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
  }

  StopLiveInput(rt);
  rt.Service<AudioSystem>().SetBackend(nullptr);
  renderer.DetachWindow();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace engine
