/*
 * Converts between calendar fields and a single tick count by way of whole days: std::chrono's day
 * arithmetic deals with months and leap years, and a constant shifts its 1970 epoch back to year
 * 1. Now looks at the override before the system clock, so NowTicks, which is built on it, follows
 * a fixed moment too. Parse checks only the text's shape itself and relies on ToTicks to turn away
 * impossible moments.
 */
#include "engine/platform/local_clock.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace engine {
namespace {

namespace chr = std::chrono;

constexpr int64_t kTicksPerDay = 86'400 * LocalClock::kTicksPerSecond;
// 719'162 days; chrono counts from 1970, ticks from year 1.
constexpr int64_t kDaysBefore1970 =
    (chr::sys_days{chr::year{1970} / 1 / 1} - chr::sys_days{chr::year{1} / 1 / 1}).count();
// The first tick of year 10000, so the limit itself is already out of range.
constexpr int64_t kTicksAfter9999 = (kDaysBefore1970 + (chr::sys_days{chr::year{10000} / 1 / 1} -
                                                        chr::sys_days{chr::year{1970} / 1 / 1}).count()) *
                                    kTicksPerDay;

std::optional<LocalDateTime>& Override() {
  static std::optional<LocalDateTime> fixedNow;
  return fixedNow;
}

// The digits of text[at, at + width) as a number, when they are all digits.
std::optional<int> Field(std::string_view text, size_t at, size_t width) {
  int value = 0;
  const char* first = text.data() + at;
  auto [end, ec] = std::from_chars(first, first + width, value);
  // from_chars accepts a leading minus, so "-5" would otherwise pass as a two-character number.
  // The end check catches a field such as "5x", where parsing stops early.
  if (ec != std::errc() || end != first + width || *first == '+' || *first == '-') return std::nullopt;
  return value;
}

}  // namespace

void LocalClock::SetOverride(std::optional<LocalDateTime> fixedNow) { Override() = fixedNow; }

LocalDateTime LocalClock::Now() {
  if (Override()) return *Override();
  auto now = chr::system_clock::now();
  std::time_t seconds = chr::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // localtime_r resolves only to whole seconds, so the remainder is taken from the clock reading
  // itself and expressed in ticks.
  auto sub = chr::duration_cast<chr::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
      now - chr::system_clock::from_time_t(seconds));
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
          static_cast<int32_t>(sub.count())};
}

// An override that is not a valid moment gives 0 here, though Now still returns it as it was set.
int64_t LocalClock::NowTicks() { return ToTicks(Now()).value_or(0); }

std::optional<int64_t> LocalClock::ToTicks(const LocalDateTime& m) {
  chr::year_month_day date{chr::year{m.year}, chr::month{static_cast<unsigned>(m.month)},
                           chr::day{static_cast<unsigned>(m.day)}};
  // date.ok() turns away days the month lacks, such as 31 April. The year bounds are tighter than
  // chrono's own, which also admits year 0 and negative years.
  if (m.year < 1 || m.year > 9999 || m.month < 1 || m.day < 1 || !date.ok()) return std::nullopt;
  if (m.hour < 0 || m.hour > 23 || m.minute < 0 || m.minute > 59 || m.second < 0 || m.second > 59) return std::nullopt;
  if (m.subTicks < 0 || m.subTicks >= kTicksPerSecond) return std::nullopt;
  int64_t days = chr::sys_days{date}.time_since_epoch().count() + kDaysBefore1970;
  int64_t seconds = m.hour * 3600 + m.minute * 60 + m.second;
  // For 0001-01-02 00:00:01, days is -719'161 + 719'162 = 1 and seconds is 1, giving
  // 864'000'000'000 + 10'000'000 = 864'010'000'000 ticks.
  return days * kTicksPerDay + seconds * kTicksPerSecond + m.subTicks;
}

std::optional<LocalDateTime> LocalClock::FromTicks(int64_t ticks) {
  // Refusing negative counts also keeps the divisions below right, since integer division rounds
  // toward zero and would put such a count in the wrong day.
  if (ticks < 0 || ticks >= kTicksAfter9999) return std::nullopt;
  chr::year_month_day date{chr::sys_days{chr::days{ticks / kTicksPerDay - kDaysBefore1970}}};
  int64_t ofDay = ticks % kTicksPerDay;
  int seconds = static_cast<int>(ofDay / kTicksPerSecond);
  return LocalDateTime{static_cast<int>(date.year()),
                       static_cast<int>(static_cast<unsigned>(date.month())),
                       static_cast<int>(static_cast<unsigned>(date.day())),
                       seconds / 3600,
                       seconds / 60 % 60,
                       seconds % 60,
                       static_cast<int32_t>(ofDay % kTicksPerSecond)};
}

std::optional<LocalDateTime> LocalClock::Parse(std::string_view text) {
  constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  if (text.size() != kShape.size()) return std::nullopt;
  // Only the separators are compared here; Field checks the digit positions. The equal lengths
  // tested above keep every read inside the text.
  for (size_t i = 0; i < kShape.size(); ++i)
    if (kShape[i] != 'd' && text[i] != kShape[i]) return std::nullopt;
  auto year = Field(text, 0, 4), month = Field(text, 5, 2), day = Field(text, 8, 2);
  auto hour = Field(text, 11, 2), minute = Field(text, 14, 2), second = Field(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  LocalDateTime moment{*year, *month, *day, *hour, *minute, *second, 0};
  if (!ToTicks(moment)) return std::nullopt;
  return moment;
}

}  // namespace engine
