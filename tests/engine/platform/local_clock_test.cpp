/*
 * Checks LocalClock's pure calendar arithmetic first, then its clock. Date-times turn into counts
 * of 100-nanosecond ticks since the start of year 1 and back, and a value with no counterpart on
 * the other side gives an empty optional. The parameterised suite runs one table through both
 * directions, and the single tests take the leap rule, the two ends of the range and the strict
 * text form. The override is static state, so the test that sets it also clears it.
 */
#include "engine/platform/local_clock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct TickCase {
  const char* moment;
  int64_t ticks;
};

// Tick counts as .NET's DateTime gives them.
constexpr TickCase kTickCases[] = {
    {"0001-01-01 00:00:00", 0},
    {"0001-01-01 00:00:01", 10'000'000},
    {"0001-01-02 00:00:00", 864'000'000'000},
    {"1900-03-01 00:00:00", 599'317'056'000'000'000},
    {"1970-01-01 00:00:00", 621'355'968'000'000'000},
    {"2000-01-01 00:00:00", 630'822'816'000'000'000},
    {"2024-02-29 12:00:00", 638'448'048'000'000'000},
    {"9999-12-31 23:59:59", 3'155'378'975'990'000'000},
};

class LocalClockTicks : public ::testing::TestWithParam<TickCase> {};

// Each row is parsed, converted to ticks and compared, then the row's own count is turned back, so
// an error that cancels out in a round trip still shows.
TEST_P(LocalClockTicks, MatchTheDotNetCountBothWays) {
  auto moment = LocalClock::Parse(GetParam().moment);
  ASSERT_TRUE(moment);
  EXPECT_EQ(LocalClock::ToTicks(*moment), GetParam().ticks);
  EXPECT_EQ(LocalClock::FromTicks(GetParam().ticks), moment);
}

INSTANTIATE_TEST_SUITE_P(Moments, LocalClockTicks, ::testing::ValuesIn(kTickCases));

TEST(LocalClock, DefaultLastPlayTimeIsAnInstantOfApril2019) {
  auto moment = LocalClock::FromTicks(636913312439118356);
  ASSERT_TRUE(moment);
  // The last field is the sub-second part in ticks: the final seven digits of 636913312439118356
  // are 9118356, or 0.9118356 s.
  EXPECT_EQ(*moment, (LocalDateTime{2019, 4, 20, 4, 27, 23, 9118356}));
  EXPECT_EQ(LocalClock::ToTicks(*moment), 636913312439118356);
}

// 1900 is no leap year (divisible by 100), 2000 is (by 400), 2024 is (by 4).
TEST(LocalClock, LeapDaysFollowTheGregorianRule) {
  struct Year {
    int year;
    bool leap;
  };
  for (Year y : {Year{1900, false}, Year{2000, true}, Year{2023, false}, Year{2024, true}}) {
    auto feb28 = LocalClock::ToTicks({y.year, 2, 28, 0, 0, 0, 0});
    auto mar1 = LocalClock::ToTicks({y.year, 3, 1, 0, 0, 0, 0});
    ASSERT_TRUE(feb28 && mar1);
    // Midnight to midnight is a whole number of days, so the division loses nothing:
    // 1'728'000'000'000 / 864'000'000'000 = 2 in a leap year.
    EXPECT_EQ((*mar1 - *feb28) / (86'400 * LocalClock::kTicksPerSecond), y.leap ? 2 : 1) << y.year;
    EXPECT_EQ(LocalClock::ToTicks({y.year, 2, 29, 0, 0, 0, 0}).has_value(), y.leap) << y.year;
  }
}

TEST(LocalClock, TicksOutsideTheCalendarHaveNoMoment) {
  EXPECT_FALSE(LocalClock::FromTicks(-1));
  // One tick past the end: the table's last second, 3'155'378'975'990'000'000, plus 10'000'000.
  EXPECT_FALSE(LocalClock::FromTicks(3'155'378'976'000'000'000));
  EXPECT_TRUE(LocalClock::FromTicks(3'155'378'975'999'999'999));
}

TEST(LocalClock, ParseAcceptsOnlyTheExactShapeOfAPossibleMoment) {
  EXPECT_EQ(LocalClock::Parse("2019-04-20 04:27:23"), (LocalDateTime{2019, 4, 20, 4, 27, 23, 0}));
  // The first entries break the shape (missing padding, a T, a trailing blank, a sign, a letter);
  // the later ones have the right shape but name an impossible date or time.
  for (const char* bad : {"", "2019-4-20 04:27:23", "2019-04-20T04:27:23", "2019-04-20 04:27:23 ", "2019-04-20 4:27:23",
                          "-019-04-20 04:27:23", "2019-04-20 04:27:2x", "2019-02-29 00:00:00", "2019-13-01 00:00:00",
                          "2019-04-31 00:00:00", "2019-04-20 24:00:00", "2019-04-20 23:60:00", "0000-01-01 00:00:00"})
    EXPECT_FALSE(LocalClock::Parse(bad)) << '"' << bad << '"';
}

TEST(LocalClock, OverrideFixesNowUntilCleared) {
  LocalClock::SetOverride(LocalClock::Parse("2021-03-31 23:59:59"));
  EXPECT_EQ(LocalClock::DayOfMonth(), 31);
  EXPECT_EQ(LocalClock::NowTicks(), LocalClock::ToTicks({2021, 3, 31, 23, 59, 59, 0}));
  LocalClock::SetOverride(std::nullopt);
  LocalDateTime now = LocalClock::Now();
  // Reads the machine's real clock, so the test needs a system date in 2024 or later.
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(LocalClock::ToTicks(now));
}

}  // namespace
}  // namespace engine
