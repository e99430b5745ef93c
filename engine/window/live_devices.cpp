#include "engine/window/live_devices.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_backend.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/harness/scripted_input.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/window/sdl_input_source.h"

namespace engine {
namespace {

constexpr float kMinFrame = 1.0f / 1000, kMaxFrame = 1.0f / 15;

}  // namespace

FrameClock::FrameClock() : last_(SDL_GetPerformanceCounter()) {}

float FrameClock::Next() {
  uint64_t now = SDL_GetPerformanceCounter();
  auto seconds = static_cast<float>(static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency()));
  last_ = now;
  return std::clamp(seconds, kMinFrame, kMaxFrame);
}

void OpenSound(Runtime& rt) {
  AudioSystem& audio = rt.Service<AudioSystem>();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
    audio.SetBackend(MixerBackend::Open());
  else
    Log::Warn("audio: %s; playing silently", SDL_GetError());
}

void StartLiveInput(Runtime& rt) {
  Input& input = rt.Service<Input>();
  if (auto* scripted = dynamic_cast<ScriptedInput*>(input.source()))
    scripted->SetLive(std::make_unique<SdlInputSource>());
  else
    input.SetSource(std::make_unique<SdlInputSource>());
  SDL_StartTextInput();
  // A player at a window may share and open links; headless runs and tests only record them.
  Device::EnableDesktop(true);
}

void StopLiveInput(Runtime& rt) {
  Device::EnableDesktop(false);
  SDL_StopTextInput();
  Input& input = rt.Service<Input>();
  if (auto* scripted = dynamic_cast<ScriptedInput*>(input.source()))
    scripted->SetLive(nullptr);
  else
    input.SetSource(nullptr);
}

}  // namespace engine
