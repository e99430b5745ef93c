// Levels and XP: the level of an XP total, the table built by rule, and what an award stores (XP, level, the
// level-up flag) and shows in the menu's texts.
#include "game/profile/level_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/ui/text.h"
#include "game/profile/leader_board_manager.h"
#include "game/profile/profile_keys.h"
#include "game/ui/text.h"
#include "game/ui/place.h"
#include "tests/game/profile/profile_fixture.h"

namespace game {
namespace {

// Checks the level arithmetic first as plain functions, then through a LeaderBoardManager. There
// an award is added to the stored XP, and the total, the level derived from it and a level-up flag
// are written back to the profile. That path needs fillLevels first, since the table it builds
// supplies the thresholds. The last test follows the way out to the screen, where setLevelAndXP
// turns the stored XP into two texts.
struct LevelCase {
  int xp;
  int level;
};

// The level is one plus the number of thresholds reached, capped at the table's size. 450 reaches
// 200 and 450, which gives 3. 100000 reaches all twenty and would give 21, but stays at 20. A
// negative total reaches none and gives 1.
const LevelCase kLevels[] = {{0, 1},       {199, 1},     {200, 2},     {449, 2},      {450, 3},  {750, 4},
                             {1100, 5},    {2899, 5},    {2900, 6},    {84999, 19},   {85000, 20},
                             {100000, 20}, {250000, 20}, {-10, 1}};

class LevelOfXp : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelOfXp, CountsTheThresholdsReachedUpToTheTableSize) {
  EXPECT_EQ(LevelForXp(ParseLevelTable(kLevelTable), GetParam().xp), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Xp, LevelOfXp, ::testing::ValuesIn(kLevels));

TEST(LevelTable, TheGameTableHasTwentyThresholdsAndTheRuleTableGrowsBy200Plus50PerStep) {
  std::vector<int> table = ParseLevelTable(kLevelTable);
  ASSERT_EQ(table.size(), 20u);
  EXPECT_EQ(table.front(), 200);
  EXPECT_EQ(table.back(), 100000);
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
  // The step starts at 250 and grows by 50: 200, +250 = 450, +300 = 750, +350 = 1100, +400 = 1500.
  // The game's own table agrees for four entries and then jumps to 2900, so the two are not
  // interchangeable.
  EXPECT_EQ(CreateLevelTable(5), (std::vector<int>{200, 450, 750, 1100, 1500}));
  EXPECT_EQ(CreateLevelTable().size(), 200u);
  EXPECT_TRUE(ParseLevelTable("200").empty()) << "a text without ':' leaves the table as it was";
}

// levelUp is a flag and not a count: 400 + 800 = 1200 moves from level 2 to 5 and still stores 1.
// At level 20, reaching the last threshold raises it although the level stays the same. A stored
// level of 25 lies past the table, so no flag is raised, yet the level is rewritten to 1 from the
// 80 XP.
struct AwardCase {
  const char* label;
  int xpBefore;
  std::optional<int> levelBefore;  // nullopt: never stored
  int award;
  int xpAfter;
  int levelAfter;
  int levelUp;
};

const AwardCase kAwards[] = {
    {"WinBelowAThreshold", 0, std::nullopt, 50, 50, 1, 0},
    {"WinCrossesTheFirst", 180, std::nullopt, 50, 230, 2, 1},
    {"LossLandsExactlyOnAThreshold", 425, 2, 25, 450, 3, 1},
    {"OneAwardCrossesSeveral", 400, 2, 800, 1200, 5, 1},
    {"AtTheLastLevelItStaysTwenty", 99990, 20, 50, 100040, 20, 1},
    {"AStoredLevelPastTheTableSkipsTheTest", 50, 25, 30, 80, 1, 0},
};

class Award : public ProfileFixture, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(Award, StoresTheTotalTheLevelByTheRuleAndOneLevelUpFlag) {
  const AwardCase& c = GetParam();
  keys::kXp.Set(c.xpBefore);
  if (c.levelBefore) keys::kLevel.Set(*c.levelBefore);
  auto* board = rt.CreateObject("LeaderBoardManager")->AddComponent<LeaderBoardManager>();
  rt.Flush();
  EXPECT_EQ(board->UpdatePlayerPoints(c.award), -1) << "before the table is built the award is dropped";
  EXPECT_EQ(keys::kXp.Get(), c.xpBefore);
  // The same award is given again once the table exists. xpAfter contains it only once, which
  // confirms that the earlier call left nothing behind.
  board->fillLevels();
  EXPECT_EQ(board->UpdatePlayerPoints(c.award), c.xpAfter);
  EXPECT_EQ(keys::kXp.Get(), c.xpAfter);
  EXPECT_EQ(keys::kLevel.Get(), c.levelAfter);
  EXPECT_EQ(keys::kLevelUp.Get(), c.levelUp);
}

// Here the labels themselves become test names, so they must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Awards, Award, ::testing::ValuesIn(kAwards),
                         [](const auto& info) { return std::string(info.param.label); });

class LevelTexts : public ProfileFixture {};

TEST_F(LevelTexts, TheMenuShowsTheLevelAndTheXpAgainstTheNextThreshold) {
  auto* canvas = ui::Canvas(rt, "Canvas");
  engine::Text* number = ui::Text(canvas, {.name = "LevelNumber"});
  engine::Text* xp = ui::Text(canvas, {.name = "LevelXp"});
  auto* board = rt.CreateObject("LeaderBoardManager")->AddComponent<LeaderBoardManager>();
  board->levelNumber = number->object()->Ref();
  board->level = xp->object()->Ref();
  rt.Flush();
  // Only XP is written, so the level shown has to be derived from it. A total exactly on a
  // threshold already counts as reached: 450 shows level 3 and the next goal, 750. 90000 has
  // passed 85000 and aims at the last threshold.
  for (auto [stored, shownLevel, shownXp] : {std::tuple{0, "1", "0<color=#ffff00ff>/</color>200"},
                                             std::tuple{450, "3", "450<color=#ffff00ff>/</color>750"},
                                             std::tuple{90000, "20", "90000<color=#ffff00ff>/</color>100000"}}) {
    keys::kXp.Set(stored);
    board->setLevelAndXP();
    EXPECT_EQ(number->text, shownLevel);
    EXPECT_EQ(xp->text, shownXp);
  }
  // These are the two amounts used as win and loss awards in the table above.
  EXPECT_EQ(board->WIN_MATCH_XP, 50);
  EXPECT_EQ(board->LOST_MATCH_XP, 25);
}

}  // namespace
}  // namespace game
