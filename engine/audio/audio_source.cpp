/*
 * Keeps playback as a flag and a start in game time, so the end of a clip is found on asking, with
 * no per-frame update.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"

namespace engine {

void AudioSource::Play() {
  if (clip.empty()) return;
  playing_ = true;
  startedAt_ = runtime().Time();
  runtime().Service<AudioSystem>().NotePlay(*this);
}

void AudioSource::Stop() {
  if (!isPlaying()) return;
  playing_ = false;
  runtime().Service<AudioSystem>().NoteStop(*this);
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  // A 3 s clip at pitch 1.5 lasts 2 s; zero or negative pitch counts as 1.
  double length = runtime().Service<AudioSystem>().ClipLength(clip) / (pitch > 0 ? pitch : 1);
  return runtime().Time() < startedAt_ + length;
}

void AudioSource::OnDisable() {
  if (isPlaying()) Stop();
  // Also clears the flag of a clip that ran out, which setting loop would otherwise revive.
  playing_ = false;
}

CARROM_PUBLISH(AudioSource, CARROM_FIELD(clip), CARROM_FIELD(volume), CARROM_FIELD(loop),
               Field("isPlaying", &AudioSource::isPlaying))

}  // namespace engine
