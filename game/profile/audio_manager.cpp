#include "game/profile/audio_manager.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/profile/persistent_instance.h"
#include "game/profile/profile_keys.h"

namespace game {

AudioManager* AudioManager::getInstance() { return CurrentInstance<AudioManager>(); }

void AudioManager::Awake() { ClaimInstance(*this); }

void AudioManager::OnDestroy() { ReleaseInstance(*this); }

void AudioManager::Start() {
  for (Sound& s : sounds) {
    auto* source = object()->AddComponent<engine::AudioSource>();
    source->clip = s.clip;
    source->volume = s.volume;
    source->loop = s.loop;
    source->pitch = s.pitch;
    s.source = source;
  }
}

void AudioManager::PlaySound(std::string_view soundName) {
  if (keys::kAudio.Get() != 1) return;
  for (Sound& s : sounds)
    if (s.name == soundName && s.source) {
      // One source per record: playing again restarts it rather than overlapping a second copy.
      s.source->Play();
      return;
    }
}

void AudioManager::StopSound(std::string_view soundName) {
  for (Sound& s : sounds)
    if (s.name == soundName && s.source && s.source->isPlaying()) {
      s.source->Stop();
      return;
    }
}

void AudioManager::Publish(nlohmann::json& fields) const {
  nlohmann::json list = nlohmann::json::array();
  for (const Sound& s : sounds)
    list.push_back({{"name", s.name},
                    {"clip", s.clip},
                    {"volume", s.volume},
                    {"loop", s.loop},
                    {"pitch", s.pitch},
                    {"isPlaying", s.source && s.source->isPlaying()}});
  fields["sounds"] = std::move(list);
}

}  // namespace game
