#pragma once
// The menu's sound effects, skipped when no AudioManager is live.
#include <string_view>

#include "game/profile/audio_manager.h"

namespace game {

inline void PlayMenuSound(std::string_view id) {
  if (AudioManager* audio = AudioManager::getInstance()) audio->PlaySound(id);
}
inline void PlayClick() { PlayMenuSound(AudioManager::PLAY_CLICK); }

}  // namespace game
