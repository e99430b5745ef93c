#include "engine/window/window_loop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_backend.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/harness/harness.h"
#include "engine/harness/scripted_input.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/renderer.h"
#include "engine/window/sdl_input_source.h"

namespace engine {
namespace {

constexpr int kDefaultWidth = 540, kDefaultHeight = 960;
constexpr float kMinFrame = 1.0f / 1000, kMaxFrame = 1.0f / 15;

}  // namespace

int RunWindowed(Runtime& rt, const HarnessOptions& options) {
  Runtime::Scope scope(rt);  // the window runs this one runtime; its start-up and shutdown code reads it too
  Renderer& renderer = rt.Service<Renderer>();
  renderer.PrefetchSceneImages();  // decoded while the window and its renderer come up
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as fingers only, never twice
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    fprintf(stderr, "carrom: cannot open a window (%s); use --headless\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Carrom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth, kDefaultHeight,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window || !renderer.AttachWindow(window)) {
    fprintf(stderr, "carrom: cannot open a window (%s); use --headless\n", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  AudioSystem& audio = rt.Service<AudioSystem>();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
    audio.SetBackend(MixerBackend::Open());
  else
    Log::Warn("audio: %s; playing silently", SDL_GetError());
  Input& input = rt.Service<Input>();
  auto* scripted = dynamic_cast<ScriptedInput*>(input.source());
  if (scripted) {
    scripted->SetLive(std::make_unique<SdlInputSource>());
  } else {
    input.SetSource(std::make_unique<SdlInputSource>());
  }
  SDL_StartTextInput();
  // A player at a window may share to the clipboard and open links; headless runs and tests only record them.
  Device::EnableDesktop(true);

  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!rt.quitRequested && (!options.runFor || rt.Time() < *options.runFor)) {
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = std::clamp(static_cast<float>((now - last) / frequency), kMinFrame, kMaxFrame);
    last = now;
    rt.Tick(dt);
    if (rt.Frame() == 1) Log::Info("window: first frame shown");  // start-up time is measured up to this line
  }

  Device::EnableDesktop(false);
  SDL_StopTextInput();
  if (scripted) {
    scripted->SetLive(nullptr);
  } else {
    input.SetSource(nullptr);
  }
  audio.SetBackend(nullptr);
  renderer.DetachWindow();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace engine
