/*
 * Gives each sound record an audio source of its own and starts or stops it by name. Awake claims
 * the slot that getInstance reads, Start builds the sources on the manager's object, and OnDestroy
 * gives the slot back.
 */
#include "game/profile/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/published_fields.h"
#include "game/profile/persistent_instance.h"
#include "game/profile/profile_keys.h"

namespace game {

AudioManager* AudioManager::getInstance() { return CurrentInstance<AudioManager>(); }

void AudioManager::Awake() { ClaimInstance(*this); }

void AudioManager::OnDestroy() { ReleaseInstance(*this); }

void AudioManager::Start() {
  // Taken by reference so that the source pointer lands in the stored record, where the lookups
  // need it.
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
  // Only 1 counts as on. Switching the flag off does not end a sound that is already playing.
  if (keys::kAudio.Get() != 1) return;
  for (Sound& s : sounds)
    if (s.name == soundName && s.source) {
      // One source per record: playing again restarts it rather than overlapping a second copy.
      s.source->Play();
      return;
    }
}

void AudioManager::StopSound(std::string_view soundName) {
  // With duplicate names this passes over a record that is not playing and goes on to one that is.
  for (Sound& s : sounds)
    if (s.name == soundName && s.source && s.source->isPlaying()) {
      s.source->Stop();
      return;
    }
}

CARROM_PUBLISH_RECORD(Sound, CARROM_FIELD(name), CARROM_FIELD(clip), CARROM_FIELD(volume), CARROM_FIELD(loop),
                      CARROM_FIELD(pitch),
                      engine::Field("isPlaying", [](const Sound& s) { return s.source && s.source->isPlaying(); }))

CARROM_PUBLISH(AudioManager, CARROM_FIELD(sounds))

}  // namespace game
