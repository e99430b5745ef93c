#include "engine/audio/audio_system.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"

namespace engine {

double AudioSystem::ClipLength(const std::string& clip) const {
  auto it = lengths_.find(clip);
  return it == lengths_.end() ? 0.5 : it->second;
}

void AudioSystem::NotePlay(const AudioSource& source) {
  records_.push_back({rt_.Time(), source.clip, "play", source.volume});
  if (backend_) backend_->Play(source);
}

void AudioSystem::NoteStop(const AudioSource& source) {
  records_.push_back({rt_.Time(), source.clip, "stop", source.volume});
  if (backend_) backend_->Stop(source);
}

void AudioSystem::Report(nlohmann::json& root) const {
  auto& sounds = root["sounds"];
  for (const SoundRecord& r : records_)
    sounds.push_back({{"time", r.time}, {"id", r.id}, {"action", r.action}, {"volume", r.volume}});
}

}  // namespace engine
