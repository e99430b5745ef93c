/*
 * Converts profile values between their stored text and the types the game uses. Strict decimal
 * parsing underlies both the striker list and the tick counts, but they treat damage differently:
 * the list drops a bad entry and goes on, while a bad tick count is rejected whole and
 * MasterStrikeTime falls back to the key's default.
 */
#include "game/profile/profile_formats.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/profile/profile_keys.h"

namespace game {
namespace {

// The whole of text as a non-negative decimal number of type T.
template <class T>
std::optional<T> Decimal(std::string_view text) {
  T value = 0;
  // from_chars accepts a minus sign for signed types, so this test is what turns "-1" away.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: an overflowing number sets ec, while "12a" parses as 12 and shows only
  // in end.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::vector<int> ParseStrikerList(std::string_view text) {
  std::vector<int> indices;
  while (true) {
    size_t colon = text.find(':');
    std::string_view entry = text.substr(0, colon);
    if (auto index = Decimal<int>(entry)) {
      if (std::find(indices.begin(), indices.end(), *index) == indices.end()) indices.push_back(*index);
    } else {
      engine::Log::Warn("strikers: skipping entry '%.*s'", static_cast<int>(entry.size()), entry.data());
    }
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
  }
  return indices;
}

std::string FormatStrikerList(const std::vector<int>& indices) {
  std::string text;
  for (int index : indices) {
    if (!text.empty()) text += ':';
    text += std::to_string(index);
  }
  return text;
}

std::string AddToStrikerList(std::string_view text, int index) {
  std::vector<int> indices = ParseStrikerList(text);
  // The list is rebuilt from its parsed form, so damaged entries vanish on the way: "0:x:3" with 1
  // added becomes "0:3:1".
  if (std::find(indices.begin(), indices.end(), index) == indices.end()) indices.push_back(index);
  return FormatStrikerList(indices);
}

std::string FormatTicks(int64_t ticks) { return std::to_string(ticks); }

std::optional<int64_t> ParseTicks(std::string_view text) { return Decimal<int64_t>(text); }

int64_t MasterStrikeTime() {
  std::string stored = keys::kMasterStrikeTime.Get();
  if (auto ticks = ParseTicks(stored)) return *ticks;
  engine::Log::Warn("master_strike_time: '%s' is not a tick count; using the default", stored.c_str());
  // Dereferenced without a test, so the key's default must remain plain digits that fit.
  return *ParseTicks(keys::kMasterStrikeTime.defaultValue);
}

void SetMasterStrikeTime(int64_t ticks) { keys::kMasterStrikeTime.Set(FormatTicks(ticks)); }

std::string GuestName(int number) { return "Guest" + std::to_string(number); }

std::string RandomGuestName() { return GuestName(engine::Random::Range(1000, 10000)); }

}  // namespace game
