// The 24-hour rule and the countdown text of the daily challenge, on tick counts.
#include "game/modes/master_strike/cool_down.h"

#include <gtest/gtest.h>


namespace game::master_strike {
namespace {

constexpr int64_t kMs = 10'000;  // ticks
constexpr int64_t kDay = 86'400'000 * kMs;
constexpr int64_t kLast = 639'337'032'000'000'000;  // 2026-12-24 10:00:00

struct Elapsed {
  const char* what;
  int64_t ticks;  // since the last play
  int64_t remaining;
  bool ready;
};

TEST(CoolDown, ReadyOnlyOnceMoreThanTwentyFourWholeHoursHavePassed) {
  const Elapsed cases[] = {
      {"just played", 0, 86'400'000, false},
      {"24 hours to the tick", kDay, 0, false},
      {"a tick short of 24 h 1 ms", kDay + kMs - 1, 0, false},
      {"24 hours and 1 ms", kDay + kMs, -1, true},
      {"two days", 2 * kDay, -86'400'000, true},
      {"clock set back an hour", -3'600'000 * kMs, 90'000'000, false},
      {"clock set back a tick", -1, 86'400'000, false},
  };
  for (const Elapsed& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t remaining = RemainingMiliSeconds(kLast + c.ticks, kLast);
    EXPECT_EQ(remaining, c.remaining);
    EXPECT_EQ(remaining < 0, c.ready);
  }
}

TEST(CoolDown, CountdownReadsHoursMinutesAndSecondsCappedAtTheFullWait) {
  const std::pair<int64_t, const char*> cases[] = {
      {3'723'000, "1h 02m 03s"},   {83'109'000, "23h 05m 09s"}, {86'400'000, "24h 00m 00s"},
      {86'399'999, "23h 59m 59s"}, {999, "0h 00m 00s"},         {0, "0h 00m 00s"},
      {-1, "0h 00m 00s"},
      // A clock set back: more than the wait is left, and the full wait shows.
      {90'000'000, "24h 00m 00s"},
  };
  for (const auto& [remaining, text] : cases) EXPECT_EQ(CountdownText(remaining), text) << remaining;
}

}  // namespace
}  // namespace game::master_strike
