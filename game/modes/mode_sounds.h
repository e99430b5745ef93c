#pragma once
// The named sounds of the solo modes' drivers, skipped when the scene runs without an AudioManager.
#include <string_view>

#include "game/profile/audio_manager.h"

namespace game::mode_sounds {

inline void Play(std::string_view id) {
  if (AudioManager* audio = AudioManager::getInstance()) audio->PlaySound(id);
}

inline void Stop(std::string_view id) {
  if (AudioManager* audio = AudioManager::getInstance()) audio->StopSound(id);
}

}  // namespace game::mode_sounds
