// LevelManager: the stake table, the striker picture rule, the rate-prompt rule across month ends, and the
// creation rule when the menu scene is loaded again.
#include "game/profile/level_manager.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/profile/profile_keys.h"
#include "tests/game/profile/profile_fixture.h"

namespace game {
namespace {

using Bet = LevelManager::Bet;

// Checks StakeForCity as a plain function over a table, then a LevelManager living in a runtime.
// The rate prompt works in two steps: showRateUs arms a flag if the profile permits it, and
// canShowRateUs then compares today's day number with the stored one and, on a yes, stores today.
// The tests steer it through SetToday and the profile keys. The last tests cover the single
// instance: who keeps the role when copies appear, and who takes it once the holder is gone.
struct StakeCase {
  int32_t city;
  Bet stake;
};

// 0 and 6 sit just outside the range of cities with a stake of their own. 250 is an amount and not
// a city number, so it gets the fallback like the two integer extremes.
const StakeCase kStakes[] = {
    {0, Bet::BET_250},  {1, Bet::BET_500},  {2, Bet::BET_2500},   {3, Bet::BET_5K},
    {4, Bet::BET_10K},  {5, Bet::BET_50K},  {6, Bet::BET_250},    {-1, Bet::BET_250},
    {250, Bet::BET_250}, {INT_MAX, Bet::BET_250}, {INT_MIN, Bet::BET_250},
};

class CityStake : public ::testing::TestWithParam<StakeCase> {};

TEST_P(CityStake, ValuesOneToFiveHaveTheirStakeAndEveryOtherValue250) {
  EXPECT_EQ(LevelManager::StakeForCity(GetParam().city), GetParam().stake);
}

INSTANTIATE_TEST_SUITE_P(Cities, CityStake, ::testing::ValuesIn(kStakes));

class LevelManagerTest : public ProfileFixture {
 protected:
  LevelManager* Create(const char* name = "LevelManager") {
    auto* levels = rt.CreateObject(name)->AddComponent<LevelManager>();
    // A flush is enough for getInstance to answer with the new manager; no frame has to run.
    rt.Flush();
    return levels;
  }
};

TEST_F(LevelManagerTest, StrikerPictureFallsBackToTheFirstForIndicesPastTheList) {
  LevelManager* levels = Create();
  // With three pictures, 2 is the last valid index and 3 the first past the end. An empty list has
  // no first picture to fall back to, so the answer is an empty string.
  levels->strikers = {"striker_0.png", "striker_1.png", "striker_2.png"};
  EXPECT_EQ(levels->StrikerSprite(2), "striker_2.png");
  EXPECT_EQ(levels->StrikerSprite(3), "striker_0.png");
  EXPECT_EQ(levels->StrikerSprite(-1), "striker_0.png");
  levels->strikers.clear();
  EXPECT_EQ(levels->StrikerSprite(0), "");
}

// The prompt shows when the distance between today and lastDay, taken without sign, is greater
// than interval. With nothing stored, lastDay reads as 100: on the 31st the distance is 69, which
// passes an interval of 68 but not one of 69.
struct RateCase {
  const char* label;
  std::optional<int> lastDay;  // nullopt: never stored
  int today;
  int interval;
  bool shown;
};

// Day-of-month numbers, not elapsed days, decide.
const RateCase kRateCases[] = {
    {"first check on a fresh install", std::nullopt, 15, 3, true},
    {"default 100 against the 31st, interval 68", std::nullopt, 31, 68, true},
    {"default 100 against the 31st, interval 69", std::nullopt, 31, 69, false},
    {"same day", 15, 15, 3, false},
    {"difference equal to the interval", 12, 15, 3, false},
    {"difference above the interval", 11, 15, 3, true},
    {"a later stored day counts the same distance", 19, 15, 3, true},
    {"30th then 2nd of the next month counts 28", 30, 2, 3, true},
    {"31st then 1st of the next month counts 30, under a long interval", 31, 1, 30, false},
    {"same day of the next month counts 0", 15, 15, 0, false},
};

class RateRule : public LevelManagerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateRule, ComparesDayOfMonthNumbersAndStoresTodayWhenShown) {
  const RateCase& c = GetParam();
  if (c.lastDay) keys::kLastDay.Set(*c.lastDay);
  // The month is January in each case, even those described as crossing a month end, since only
  // the day number enters the rule.
  SetToday(2024, 1, c.today);
  LevelManager* levels = Create();
  levels->rateUsIntervals = c.interval;
  // Without this call the answer would be no whatever the days are, and the cases would not test
  // the distance.
  levels->showRateUs();
  EXPECT_EQ(levels->canShowRateUs(), c.shown);
  // A refusal must leave the stored day alone; otherwise each failed check would push the next
  // prompt further away.
  EXPECT_EQ(keys::kLastDay.Get(), c.shown ? c.today : c.lastDay.value_or(100));
}

// Cases are named by index because the labels contain spaces and commas, which GoogleTest does not
// accept in names.
INSTANTIATE_TEST_SUITE_P(Days, RateRule, ::testing::ValuesIn(kRateCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(LevelManagerTest, RatePromptOnlyAfterAWinAndOncePerPassingDay) {
  LevelManager* levels = Create();
  levels->rateUsIntervals = 3;
  EXPECT_FALSE(levels->canShowRateUs()) << "no win yet";
  levels->showRateUs();
  // Today is the 15th and nothing is stored, so the distance is 85 and the prompt shows. That
  // stores 15, which makes the next check 0. On the 19th the distance is 4, above the interval of
  // 3, and no second showRateUs is needed.
  EXPECT_TRUE(levels->canShowRateUs());
  EXPECT_FALSE(levels->canShowRateUs()) << "again the same day";
  SetToday(2024, 3, 19);
  EXPECT_TRUE(levels->canShowRateUs()) << "the flag stays armed";
}

TEST_F(LevelManagerTest, PressingTheRateButtonEndsThePromptForGood) {
  LevelManager* levels = Create();
  levels->rateUsIntervals = 3;
  keys::kCanShowRateUs.Set(0);
  levels->showRateUs();
  EXPECT_FALSE(levels->showRateUsFlag);
  EXPECT_FALSE(levels->canShowRateUs());
  keys::kCanShowRateUs.Set(2);
  levels->showRateUs();
  EXPECT_FALSE(levels->showRateUsFlag) << "only 1 arms the prompt";
}

TEST_F(LevelManagerTest, ClosedPanelGateAnswersNoWithoutTouchingTheLastDay) {
  LevelManager* levels = Create();
  // The flag is armed and the distance of 85 would pass, so the closed panel gate alone produces
  // the no. The missing key shows that the check ended before storing today.
  levels->canShowRateUsPanel = false;
  levels->showRateUs();
  EXPECT_FALSE(levels->canShowRateUs());
  EXPECT_FALSE(Store().HasKey("last_day"));
}

TEST_F(LevelManagerTest, ASecondCopyRemovesItselfAndTheSettingsInUseSurviveSceneLoads) {
  // The copy carries other settings than the first manager is given below, so a takeover or an
  // overwrite would show in the final checks.
  rt.RegisterScene("menu", [](engine::Runtime& r) {
    auto* copy = r.CreateObject("LevelManager")->AddComponent<LevelManager>();
    copy->gameMode = LevelManager::GameMode::MULTIPLAYER;
    copy->gameBet = Bet::BET_250;
  });
  LevelManager* first = Create();
  ASSERT_EQ(LevelManager::getInstance(), first);
  first->gameMode = LevelManager::GameMode::OFFLINE_MODE;
  first->gameBet = Bet::BET_10K;
  first->city = LevelManager::City::SYDNEY;
  first->SetPlayerImage("avatar_3.png");

  // Two loads show that the rule holds again after a copy has already been turned away. The tick
  // gives each copy a frame to be gone before the managers are counted.
  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(rt.LoadSceneNow("menu"));
    rt.Tick(kFrame);
  }
  auto all = rt.FindObjectsOfType<LevelManager>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], first);
  EXPECT_EQ(LevelManager::getInstance(), first);
  EXPECT_EQ(first->gameMode, LevelManager::GameMode::OFFLINE_MODE);
  EXPECT_EQ(first->gameBet, Bet::BET_10K);
  EXPECT_EQ(first->city, LevelManager::City::SYDNEY);
  EXPECT_EQ(first->GetPlayerImage(), "avatar_3.png");
}

TEST_F(LevelManagerTest, ANewCopyTakesOverOnceTheFirstIsGone) {
  LevelManager* first = Create("first");
  rt.Destroy(first->object());
  // The destruction gets a frame to complete, so that getInstance is empty before the second
  // manager is created.
  rt.Tick(kFrame);
  EXPECT_EQ(LevelManager::getInstance(), nullptr);
  LevelManager* second = Create("second");
  EXPECT_EQ(LevelManager::getInstance(), second);
}

}  // namespace
}  // namespace game
