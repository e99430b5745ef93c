/*
 * Reads the stored sound switch and plays impacts by strength: a relative speed of 4 gives volume
 * 0.4, and 10 or more gives 1.
 */
#include "game/board/sound_setting.h"

#include <algorithm>

#include "game/profile/profile_keys.h"

namespace game {

bool SoundSettingOn() { return keys::kAudio.Get() == 1; }

void PlayImpact(engine::AudioSource& source, engine::Vec2 relativeVelocity) {
  source.volume = std::min(relativeVelocity.Magnitude() / 10.0f, 1.0f);
  source.Play();
}

}  // namespace game
