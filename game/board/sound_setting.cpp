#include "game/board/sound_setting.h"

#include <algorithm>

#include "engine/store/preference_store.h"

namespace game {

bool SoundSettingOn() { return engine::PreferenceStore::Current().GetInt("audio", 1) == 1; }

void PlayImpact(engine::AudioSource& source, engine::Vec2 relativeVelocity) {
  source.volume = std::min(relativeVelocity.Magnitude() / 10.0f, 1.0f);
  source.Play();
}

}  // namespace game
