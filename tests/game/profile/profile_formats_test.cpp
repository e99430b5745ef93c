// The owned-strikers list, tick timestamps and guest names: the texts other builds and tools read and write.
#include "game/profile/profile_formats.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/profile/profile_keys.h"
#include "tests/game/profile/profile_fixture.h"

namespace game {
namespace {

// Pins down the texts the profile stores: the colon-separated striker list, the decimal tick count
// and the guest name. The two parsers treat damage differently: the list drops a bad entry and
// keeps the rest, while a tick text is accepted or refused as a whole. The tests on
// MasterStrikeTime go through the profile store and the local clock and so use the full fixture;
// the others call plain functions.
struct StrikerListCase {
  const char* text;
  std::vector<int> owned;
};

// Each entry is judged by itself. In "0: 1:+2:-3:4.0" the space, the signs and the decimal point
// spoil their own entries and only 0 is left. An empty text means that nothing is owned, unlike a
// key never written, which reads as "0".
const StrikerListCase kStrikerLists[] = {
    {"0", {0}},
    {"0:3:1", {0, 3, 1}},          // order of purchase is kept, not sorted
    {"0:12", {0, 12}},             // indices of more than one digit
    {"0:2:2:0", {0, 2}},           // repeats count once
    {"0:x:2", {0, 2}},             // a damaged entry is skipped, the rest still owned
    {"0::1:", {0, 1}},             // empty entries
    {"0: 1:+2:-3:4.0", {0}},       // only plain decimal digits
    {"0:99999999999", {0}},        // too large for an index
    {"", {}},
};

class StrikerList : public ::testing::TestWithParam<StrikerListCase> {
 protected:
  // This suite does without ProfileFixture, so it has to quiet the log itself.
  void SetUp() override { engine::Log::SetEcho(false); }
};

TEST_P(StrikerList, ParsesToTheOwnedIndices) { EXPECT_EQ(ParseStrikerList(GetParam().text), GetParam().owned); }

INSTANTIATE_TEST_SUITE_P(Texts, StrikerList, ::testing::ValuesIn(kStrikerLists));

TEST(StrikerListFormat, JoinsWithColonsAndAddsEachStrikerOnce) {
  EXPECT_EQ(FormatStrikerList({0, 3, 1}), "0:3:1");
  EXPECT_EQ(AddToStrikerList("0", 3), "0:3");
  EXPECT_EQ(AddToStrikerList("0:3", 1), "0:3:1");
  // Adding an owned striker returns the text unchanged; the entry is neither repeated nor moved to
  // the end.
  EXPECT_EQ(AddToStrikerList("0:3:1", 3), "0:3:1");
  EXPECT_EQ(AddToStrikerList("0", 0), "0");
}

struct TicksCase {
  const char* text;
  std::optional<int64_t> ticks;
};

// A refused text gives nullopt, which keeps it apart from "0", a valid count. Zero could therefore
// not serve as an error value.
const TicksCase kTicks[] = {
    {"636913312439118356", 636913312439118356},
    {"0", 0},
    {"3155378975999999999", 3155378975999999999},  // the last tick of year 9999
    {"", std::nullopt},
    {"63691331243911835x", std::nullopt},
    {" 636913312439118356", std::nullopt},
    {"-1", std::nullopt},
    {"+1", std::nullopt},
    {"99999999999999999999", std::nullopt},  // past int64
};

class TicksText : public ::testing::TestWithParam<TicksCase> {};

TEST_P(TicksText, ParsesOnlyPlainDecimalCounts) { EXPECT_EQ(ParseTicks(GetParam().text), GetParam().ticks); }

INSTANTIATE_TEST_SUITE_P(Texts, TicksText, ::testing::ValuesIn(kTicks));

using MasterStrikeTimeKey = ProfileFixture;

TEST_F(MasterStrikeTimeKey, NeverWrittenReadsAsAnInstantInApril2019) {
  auto moment = engine::LocalClock::FromTicks(MasterStrikeTime());
  ASSERT_TRUE(moment);
  EXPECT_EQ(moment->year, 2019);
  EXPECT_EQ(moment->month, 4);
}

TEST_F(MasterStrikeTimeKey, StoresTheLocalMomentAsDecimalTicks) {
  // Ticks are 100 ns units counted from the start of year 1. Noon on this leap day is 738944.5
  // days, and at 864000000000 ticks a day that makes 638448048000000000.
  engine::LocalClock::SetOverride(engine::LocalDateTime{2024, 2, 29, 12, 0, 0, 0});
  SetMasterStrikeTime(engine::LocalClock::NowTicks());
  EXPECT_EQ(Store().GetString("master_strike_time"), "638448048000000000");
  EXPECT_EQ(MasterStrikeTime(), 638448048000000000);
}

TEST_F(MasterStrikeTimeKey, ADamagedValueReadsAsTheDefault) {
  // The value has the right kind for the key, so the store returns it; it is the tick parser that
  // refuses it and brings in the default.
  keys::kMasterStrikeTime.Set("yesterday");
  EXPECT_EQ(MasterStrikeTime(), 636913312439118356);
}

TEST(GuestNames, AreGuestFollowedByAFourDigitNumberFrom1000To9999) {
  EXPECT_EQ(GuestName(4821), "Guest4821");
  // The fixed seed makes the run repeatable. 100000 draws over 9000 numbers average about 11 each,
  // enough to expect both ends of the range to turn up.
  engine::Random::Seed(7);
  int lowest = 10000, highest = 0;
  for (int i = 0; i < 100000; ++i) {
    std::string name = RandomGuestName();
    // Five letters and four digits make nine characters. Length and prefix are asserted first, so
    // that the digits can be cut off at position 5.
    ASSERT_EQ(name.size(), 9u) << name;
    ASSERT_EQ(name.rfind("Guest", 0), 0u) << name;
    int number = std::stoi(name.substr(5));
    lowest = std::min(lowest, number);
    highest = std::max(highest, number);
  }
  EXPECT_EQ(lowest, 1000);
  EXPECT_EQ(highest, 9999);
}

}  // namespace
}  // namespace game
