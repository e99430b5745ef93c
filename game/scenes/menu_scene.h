#pragma once
// The "menu" scene: the home screen (player bar with level and balances, the game's title, the ways to play, the
// daily Veredo Razudu card, the store, leaderboard, settings, share and rate buttons), the city pager of the online
// match, the private-room panel, the settings panel, the striker store, the leaderboard and the menu's dialogs,
// wired to MenuManager, StoreManager, ShareManager, RateUsHelper and the leaderboard's panel references. The
// managers that outlive scenes are made again here, as every load of the menu does (the copies remove themselves).
namespace engine {
class Runtime;
}

namespace game {

// Shown on the menu when the profile cannot be written (it is played on from memory).
inline constexpr const char* kProfileNotSaved = "Your profile is read-only: nothing you win is saved";

void BuildMenu(engine::Runtime& rt);

}  // namespace game
