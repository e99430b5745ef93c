#pragma once
// The text formats of the profile values that are not plain numbers: the owned-strikers list, tick timestamps and
// guest names. The game writes only well-formed values; a reader meets a damaged one by skipping or falling back,
// as each function says, and logs it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// "strikers": decimal striker indices joined by ':' with no spaces, each once, in the order bought, e.g. "0:3:1".
// Entries that are not a non-negative decimal number are skipped, and repeats after the first are dropped.
std::vector<int> ParseStrikerList(std::string_view text);
std::string FormatStrikerList(const std::vector<int>& indices);
// The list with index appended, unless it is already owned.
std::string AddToStrikerList(std::string_view text, int index);

// Tick timestamps: the decimal text of a count of 100 ns since 0001-01-01 00:00 local time. nullopt for anything
// but plain decimal digits that fit.
std::string FormatTicks(int64_t ticks);
std::optional<int64_t> ParseTicks(std::string_view text);
// "master_strike_time" as ticks; a stored value that does not parse reads as the key's default.
int64_t MasterStrikeTime();
void SetMasterStrikeTime(int64_t ticks);

// "Guest" followed directly by the number, e.g. "Guest4821"; RandomGuestName draws it from 1000 to 9999.
std::string GuestName(int number);
std::string RandomGuestName();

}  // namespace game
