#pragma once
// The level table: ascending XP thresholds, and the rule that turns an XP total into a level.
#include <string_view>
#include <vector>

namespace game {

// The game's table, 20 thresholds joined by ':'.
inline constexpr std::string_view kLevelTable =
    "200:450:750:1100:2900:4400:6400:9000:12800:17000:22000:27800:34000:41000:48500:56500:65250:74500:85000:100000";

// The thresholds of `table` as decimal ints split at ':'; empty when the text holds no ':' (the caller then keeps
// its table as it was). A part that is not a number reads as 0.
std::vector<int> ParseLevelTable(std::string_view table);
// The table made by rule when no text is given: count entries, t[0] = 200, t[i] = t[i-1] + 200 + 50 i.
std::vector<int> CreateLevelTable(int count = 200);
// 1 + the number of leading thresholds at or below xp, never more than the table's size (1 for an empty table).
int LevelForXp(const std::vector<int>& table, int xp);

}  // namespace game
