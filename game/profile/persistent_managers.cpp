/*
 * Creates three manager objects in the given runtime and gives the first two their game data. The
 * level manager receives the striker pictures and the rate interval; the audio manager receives
 * one record per row of the sound table. The leaderboard manager is left with its own defaults. On
 * a repeated call the data goes into the new components alone, so the live copies keep the
 * settings they have.
 */
#include "game/profile/persistent_managers.h"

#include <string>
#include <string_view>

#include "assets/asset_names.h"
#include "engine/core/runtime.h"
#include "game/profile/audio_manager.h"
#include "game/profile/leader_board_manager.h"
#include "game/profile/level_manager.h"

namespace game {
namespace {

// Smallest day-of-month difference between two rate prompts.
constexpr int kRateUsIntervals = 3;

// One row of the sound table. The views own nothing, so they must point at text that lasts for the
// whole run.
struct SoundSetting {
  std::string_view id;
  std::string_view clip;
  bool loop;
};

// "tick" repeats until matchmaking stops it; the other clips that callers stop ("gameover", "win", "add_cards")
// are long enough on their own.
constexpr SoundSetting kSoundSettings[] = {
    {AudioManager::PLAY_PLACE_CARD, assets::kPlaceCardSound, false},
    {AudioManager::PLAY_HIT_CARD, assets::kHitSound, false},
    {AudioManager::PLAY_ADD_CARD, assets::kAddCardsSound, false},
    {AudioManager::PLAY_WIN, assets::kWinSound, false},
    {AudioManager::PLAY_LOSE, assets::kLostSound, false},
    {AudioManager::PLAY_CLICK, assets::kClickSound, false},
    {AudioManager::PLAY_PLAYER_JOINED, assets::kPlayerJoinedSound, false},
    {AudioManager::PLAY_PLAYER_TURN, assets::kPlayerTurnSound, false},
    {AudioManager::PLAY_TICK, assets::kTickSound, true},
    {AudioManager::PLAY_CHAT, assets::kChatSound, false},
    {AudioManager::PLAY_COIN_COLLECT, assets::kCoinCollectSound, false},
    {AudioManager::PLAYER_LEFT, assets::kPlayerLeftSound, false},
    {AudioManager::GAME_OVER, assets::kGameoverSound, false},
    {AudioManager::PLAY_POINT_SCORED, assets::kPointScoredSound, false},
    {AudioManager::PLAY_FOUL, assets::kFoulSound, false},
    {AudioManager::PLAY_STRIKER_DRAG, assets::kStrikerDragSound, false},
    {AudioManager::PLAY_GEM_AQUIRED, assets::kGemAquiredSound, false},
};

}  // namespace

void CreatePersistentManagers(engine::Runtime& rt) {
  auto* levels = rt.CreateObject("LevelManager")->AddComponent<LevelManager>();
  levels->strikers.assign(assets::kStrikers.begin(), assets::kStrikers.end());
  // LevelManager refuses a day difference up to and including this value, so with 3 the first
  // difference that passes is 4.
  levels->rateUsIntervals = kRateUsIntervals;

  auto* audio = rt.CreateObject("AudioManager")->AddComponent<AudioManager>();
  // Each view is copied into a string the record owns, in table order.
  for (const SoundSetting& s : kSoundSettings)
    audio->sounds.push_back({.name = std::string(s.id), .clip = std::string(s.clip), .loop = s.loop});

  rt.CreateObject("LeaderBoardManager")->AddComponent<LeaderBoardManager>();
}

}  // namespace game
