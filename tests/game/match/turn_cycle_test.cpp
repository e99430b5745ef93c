// The pass-and-play turn cycle: player 1 begins, the turn clock with its whole-second start, time-outs, the
// delayed hand-over after a shot, and the loaders.
#include "engine/ui/image.h"
#include "match_fixture.h"

namespace game {
namespace {

TEST_F(MatchTest, PlayerOneBeginsAndTheTurnSoundPlaysTwice) {
  Frames(1);
  EXPECT_TRUE(manager->IsPlayer1Turn());
  EXPECT_EQ(manager->player.color, PuckColor::WHITE);
  EXPECT_EQ(manager->opponentPlayer.color, PuckColor::BLACK);
  EXPECT_EQ(manager->winscore, 9);
  EXPECT_EQ(Plays("player_turn.wav"), 2);
  EXPECT_EQ(manager->hud.playerNameView->text, "Player 1");
  EXPECT_EQ(manager->hud.opponentNameView->text, "Player 2");
  EXPECT_EQ(manager->hud.playerCoin->sprite, manager->hud.whiteCoin);
  EXPECT_EQ(manager->hud.opponentCoin->sprite, manager->hud.blackCoin);
  EXPECT_EQ(manager->currentLoader, manager->hud.playerLoader);
}

// A turn begun at 12.7 s starts its clock at 12 s and times out once the fixed-step clock passes 72 s.
TEST_F(MatchTest, TurnClockStartsOnTheWholeSecond) {
  ASSERT_TRUE(RunUntil([&] { return rt.Time() >= 12.7; }, 13));
  manager->RoundBegin();
  EXPECT_EQ(manager->clock.startTime, 12);
  ASSERT_TRUE(RunUntil([&] { return rt.FixedTime() >= 71.98; }, 60));
  EXPECT_TRUE(manager->IsPlayer1Turn());
  EXPECT_EQ(manager->roundsCompleted(), 0);
  EXPECT_NEAR(manager->hud.playerLoader->fillAmount, 0.0f, 0.01f);
  ASSERT_TRUE(RunUntil([&] { return manager->roundsCompleted() == 1; }, 1));
  EXPECT_GT(rt.FixedTime(), 72);
  EXPECT_LT(rt.FixedTime(), 72.1);
  // Nothing was pocketed and no queen waits: the turn passed in the same frame.
  EXPECT_FALSE(manager->IsPlayer1Turn());
}

// A time-out with nothing pending passes the turn at once; a settled shot that pocketed nothing, 2 s later.
TEST_F(MatchTest, TimeOutPassesAtOnceAndAnEmptyShotAfterTwoSeconds) {
  ASSERT_TRUE(RunUntil([&] { return manager->roundsCompleted() == 1; }, 61));
  EXPECT_FALSE(manager->IsPlayer1Turn());
  EXPECT_EQ(manager->currentLoader, manager->hud.opponentLoader);
  EXPECT_EQ(manager->hud.playerLoader->fillAmount, 1.0f);
  Shoot({});
  RunSeconds(1.9);
  EXPECT_FALSE(manager->IsPlayer1Turn());
  RunSeconds(0.2);
  EXPECT_TRUE(manager->IsPlayer1Turn());
}

// The clock runs only until the release: a shot whose pieces take long to settle is never timed out.
TEST_F(MatchTest, TheReleaseStopsTheTurnClock) {
  WaitForTurn();
  RunSeconds(57);
  Shoot({});
  EXPECT_EQ(manager->roundsCompleted(), 1);
  EXPECT_TRUE(manager->IsPlayer1Turn()) << "judged as a settled shot: the turn passes 2 s later";
}

TEST_F(MatchTest, TheBackKeyOpensTheQuitDialogAndCancelChangesNothing) {
  Frames(1);
  input->QueueBack();
  Frames(1);
  ASSERT_TRUE(manager->hud.quitPanel->activeInHierarchy());
  EXPECT_TRUE(manager->IsPlayer1Turn());
  manager->OnCancelQuitClicked();
  EXPECT_FALSE(manager->hud.quitPanel->activeInHierarchy());
  EXPECT_EQ(Plays("click.wav"), 2);
  Shoot({});
  EXPECT_EQ(manager->roundsCompleted(), 1);
}

}  // namespace
}  // namespace game
