// Whole matches played by a driver that fires strong shots at random pieces: every match reaches game over, and
// after every judgement each colour's score plus its pieces on the board is the pieces of one colour.
//
// Sizing: 100 matches in ten shards of ten, which ctest runs side by side. Each frame is 0.08 s long (four physics
// steps, the most a frame runs), so a typical match (about 40 shots, 250 s of game time) is about 3,000 frames,
// some 80 ms in a release build; a match that has not ended after an hour of game time is a failure.
#include <gtest/gtest.h>

#include "match_driver.h"

namespace game {
namespace {

constexpr int kShards = 10;
constexpr int kMatchesPerShard = 10;
constexpr float kFrame = 4 * engine::Runtime::kFixedDeltaTime;
constexpr double kMatchLimitSeconds = 3600;

class WholeMatchTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { engine::PreferenceStore::Install(engine::PreferenceStore::InMemory()); }
  void TearDown() override { engine::PreferenceStore::Install(std::nullopt); }
};

TEST_P(WholeMatchTest, EveryMatchEndsAndNoPieceIsLostOrMade) {
  for (int m = 0; m < kMatchesPerShard; ++m) {
    const uint32_t seed = static_cast<uint32_t>(GetParam() * kMatchesPerShard + m + 1);
    MatchDriver driver(seed, kFrame);
    OfflineGameManager& match = *driver.manager;
    const int oneColour = match.winscore;
    int judgements = 0;
    bool balanced = true;
    bool ended = driver.PlayToGameOver(kMatchLimitSeconds, [&] {
      ++judgements;
      balanced = balanced && match.player.score + match.CountOnBoard(PuckColor::WHITE) == oneColour &&
                 match.opponentPlayer.score + match.CountOnBoard(PuckColor::BLACK) == oneColour;
    });
    ASSERT_TRUE(ended) << "match " << seed << " still running after " << driver.shots() << " shots";
    ASSERT_TRUE(balanced) << "match " << seed << " broke the piece count";
    EXPECT_TRUE(match.player.score >= oneColour || match.opponentPlayer.score >= oneColour);
    EXPECT_GT(judgements, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, WholeMatchTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace game
