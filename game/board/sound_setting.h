#pragma once
// Board sounds that follow the player's sound setting read it once, when they are created.
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"

namespace game {

// True exactly when the stored int "audio" is 1 (the default).
bool SoundSettingOn();

// An impact heard by its strength: volume min(|relative velocity| / 10, 1), the clip from its start.
void PlayImpact(engine::AudioSource& source, engine::Vec2 relativeVelocity);

}  // namespace game
