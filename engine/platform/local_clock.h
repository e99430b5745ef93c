#pragma once
// LocalClock: the device's local date and time, and its .NET-style tick count (100 ns units since midnight at the
// start of 0001-01-01, proleptic Gregorian, local time) in which the profile stores moments.
// An override fixes "now" for tests and the harness's --clock option; it stays until cleared.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct LocalDateTime {
  int year = 1;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int32_t subTicks = 0;  // 100 ns units within the second, 0..9'999'999

  bool operator==(const LocalDateTime&) const = default;
};

class LocalClock {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  static LocalDateTime Now();
  static int DayOfMonth() { return Now().day; }
  static int64_t NowTicks();
  static void SetOverride(std::optional<LocalDateTime> fixedNow);

  // nullopt for a moment outside years 1..9999 or not in the calendar (2023-02-29, 24:00:00).
  static std::optional<int64_t> ToTicks(const LocalDateTime& moment);
  // nullopt for a tick count before year 1 or after year 9999.
  static std::optional<LocalDateTime> FromTicks(int64_t ticks);
  // Exactly "YYYY-MM-DD HH:MM:SS"; nullopt for anything else or an impossible moment.
  static std::optional<LocalDateTime> Parse(std::string_view text);
};

}  // namespace engine
