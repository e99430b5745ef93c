#pragma once
// Every key of the player profile, declared once with its type and default. Game code reads and writes the
// profile only through these. Booleans are ints, 1 meaning on or yes. Nothing erases a single key.
#include <cstdint>
#include <string>

#include "game/profile/profile_key.h"

namespace game::keys {

// The display name; empty means that no profile exists yet (a name of spaces is a name).
inline const ProfileKey<std::string> kName{"name", ""};
// The chosen avatar: 0 and above index the avatar list, kAvatarSocialPicture the social-network picture. Menu
// start and the network player properties read it with kAvatarDefault; the sign-in readers that place the
// social picture read it with kAvatarSocialPicture.
inline const StoredKey<int32_t> kAvatar{"avatar"};
inline constexpr int32_t kAvatarDefault = 0;
inline constexpr int32_t kAvatarSocialPicture = -1;

inline const ProfileKey<int32_t> kCoins{"coins", 5000};
inline const ProfileKey<int32_t> kGems{"gems", 15};
// 1: a profile made before this marker existed has not yet had its one-time returning-player reward.
inline const ProfileKey<int32_t> kExistingPlayer{"existing_player_v1.5", 1};
// 1: the tutorial has not been finished.
inline const ProfileKey<int32_t> kShowHelp{"show_help", 1};
// The next step of the lesson after the tutorial; the number of its steps (4) once it is done.
inline const ProfileKey<int32_t> kLessonStep{"lesson_step", 0};
// Sound is on exactly when this is 1.
inline const ProfileKey<int32_t> kAudio{"audio", 1};
inline const ProfileKey<int32_t> kVibrate{"vibrate", 1};
inline const ProfileKey<int32_t> kShowCustomMessage{"show_custom_message", 0};
// 0: the quick-message toggle was never touched.
inline const ProfileKey<int32_t> kEnabledCustomMessage{"enabled_custom_message", 0};

inline const ProfileKey<int32_t> kLevel{"level", 1};
inline const ProfileKey<int32_t> kXp{"xp", 0};
// Never written: its readers pass the level table's entry for the current level as the default.
inline const StoredKey<int32_t> kNextXp{"next_xp"};
// 1: a level-up panel is waiting to be shown in the menu.
inline const ProfileKey<int32_t> kLevelUp{"level_up", 0};

// 1: the menu may still ask the player to rate the game.
inline const ProfileKey<int32_t> kCanShowRateUs{"can_show_rate_us", 1};
// Day of the month (1 to 31) of the last allowed rate prompt; the default lets a first check pass.
inline const ProfileKey<int32_t> kLastDay{"last_day", 100};
// Day of the month of the last double-coins offer taken.
inline const ProfileKey<int32_t> kDoubleCoin{"double_coin", 100};

// Index of the equipped striker in the store's list.
inline const ProfileKey<int32_t> kStriker{"striker", 0};
// The owned strikers (see ParseStrikerList); the default owns the first striker.
inline const ProfileKey<std::string> kStrikers{"strikers", "0"};
// Moment of the last free Veredo Razudu play in ticks (see MasterStrikeTime); the default, in April 2019,
// counts as having waited long enough.
inline const ProfileKey<std::string> kMasterStrikeTime{"master_strike_time", "636913312439118356"};
// Strikes left in the current Veredo Razudu play; written only.
inline const StoredKey<int32_t> kChance{"chance"};

// The computer player's level in "Play vs computer": 0 easy, 1 medium, 2 hard.
inline const ProfileKey<int32_t> kComputerLevel{"computer_level", 1};
// Matches started against the computer; each one's count seeds the computer's own random source.
inline const ProfileKey<int32_t> kComputerMatches{"computer_matches", 0};

// The card game's own hints; the carrom game neither reads nor writes them.
inline const ProfileKey<int32_t> kFirstLaunch{"first_launch", 1};
inline const ProfileKey<int32_t> kUserTurn{"user_turn", 1};
inline const ProfileKey<int32_t> kHitHelp{"hit_help", 1};
inline const ProfileKey<int32_t> kOpponentHitHelp{"opponent_hit_help", 1};

}  // namespace game::keys
