/*
 * Builds the threshold list, from text or by rule, and finds a level by counting the thresholds an
 * XP total has reached.
 */
#include "game/profile/level_table.h"

#include <charconv>

namespace game {

std::vector<int> ParseLevelTable(std::string_view table) {
  std::vector<int> levels;
  if (table.find(':') == std::string_view::npos) return levels;
  while (true) {
    size_t colon = table.find(':');
    std::string_view part = table.substr(0, colon);
    int value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);
    levels.push_back(value);
    if (colon == std::string_view::npos) break;
    table.remove_prefix(colon + 1);
  }
  return levels;
}

std::vector<int> CreateLevelTable(int count) {
  std::vector<int> levels;
  for (int i = 0; i < count; ++i) levels.push_back(i == 0 ? 200 : levels.back() + 200 + 50 * i);
  return levels;
}

int LevelForXp(const std::vector<int>& table, int xp) {
  int level = 1;
  for (int threshold : table) {
    // Stopping here relies on ascending thresholds. With 200, 450, 750, an XP of 450 passes two
    // and gives level 3.
    if (threshold > xp) break;
    ++level;
  }
  // Passing all 20 thresholds counts to 21, which is cut to 20.
  int top = table.empty() ? 1 : static_cast<int>(table.size());
  return level > top ? top : level;
}

}  // namespace game
