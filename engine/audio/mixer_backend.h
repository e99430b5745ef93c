#pragma once
// Makes sounds audible through SDL2_mixer: one chunk per clip name (loaded from the asset folders on first
// play), one mixer channel per sounding voice, volume and looping as the voice says. Pitch is not applied
// (SDL2_mixer has no per-channel rate); the source's clock still honours it. Owns the mixer: Open() starts it
// (the SDL audio subsystem must be up), destruction frees the chunks and closes it.
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_system.h"

namespace engine {

class MixerBackend : public AudioBackend {
 public:
  // nullptr, with the reason logged, when no audio device can be opened.
  static std::unique_ptr<MixerBackend> Open();
  ~MixerBackend() override;

  void Play(const Voice& voice) override;
  void Stop(const Voice& voice) override;

 private:
  MixerBackend() = default;
  Mix_Chunk* Chunk(const std::string& clip);

  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<const void*, int> channels_;  // by source
};

}  // namespace engine
