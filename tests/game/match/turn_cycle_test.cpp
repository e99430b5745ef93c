// The pass-and-play turn cycle: player 1 begins, the turn clock with its whole-second start, time-outs, the
// delayed hand-over after a shot, and the loaders.
#include <cmath>

#include "engine/ui/image.h"
#include "game/board/striker_aim.h"
#include "game/scenes/computer_match_scene.h"
#include "match_fixture.h"

namespace game {
namespace {

TEST_F(MatchTest, PlayerOneBeginsAndTheTurnSoundPlaysOnce) {
  Frames(1);
  EXPECT_TRUE(manager->IsPlayer1Turn());
  EXPECT_EQ(manager->player.color, PuckColor::WHITE);
  EXPECT_EQ(manager->opponentPlayer.color, PuckColor::BLACK);
  EXPECT_EQ(manager->winscore, 9);
  EXPECT_EQ(Plays("player_turn.wav"), 1);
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

// Pass-and-play and "Play vs computer" share the clock: in both, a turn left unshot passes at once and the next
// player's clock begins at that moment (on the whole second), for a whole turn that is played.
class TurnClockOfEveryLocalMode : public MatchTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    rt.RegisterScene("ComputerMatch", BuildComputerMatch);
    ASSERT_TRUE(rt.LoadSceneNow(GetParam()));
    manager = rt.FindObjectOfType<OfflineGameManager>();
    Frames(1);
  }
};

TEST_P(TurnClockOfEveryLocalMode, ATimeOutPassesTheTurnAndTheNextClockBeginsAtOnce) {
  WaitForTurn();
  ASSERT_TRUE(RunUntil([&] { return manager->roundsCompleted() == 1; }, 61));
  EXPECT_FALSE(manager->IsPlayer1Turn());
  EXPECT_EQ(manager->currentLoader, manager->hud.opponentLoader);
  EXPECT_EQ(manager->clock.startTime, std::floor(rt.Time()));
  EXPECT_FALSE(manager->clock.timesUp);
  // Timed out again (pass-and-play) or shot by the computer: either way judged within its turn.
  EXPECT_TRUE(RunUntil([&] { return manager->roundsCompleted() == 2; }, 61)) << "the next turn never ended";
}

INSTANTIATE_TEST_SUITE_P(Modes, TurnClockOfEveryLocalMode, ::testing::Values("OfflineMatch", "ComputerMatch"));

// Whose turn it is reads at a glance: the running ring bright, the waiting one dimmed, and the running one in a
// warning colour for its last ten seconds.
TEST_F(MatchTest, TheRunningLoaderIsBrightAndWarnsAtTheEnd) {
  const MatchHud& hud = manager->hud;
  WaitForTurn();
  EXPECT_EQ(hud.playerLoader->color, hud.loaderRunning);
  EXPECT_EQ(hud.opponentLoader->color, hud.loaderWaiting);
  EXPECT_LT(hud.loaderWaiting.a, hud.loaderRunning.a);
  ASSERT_TRUE(RunUntil([&] { return manager->clock.fillAmount * 60 < 10.5f; }, 61));
  EXPECT_EQ(hud.playerLoader->color, hud.loaderRunning);
  RunSeconds(1);
  EXPECT_EQ(hud.playerLoader->color, hud.loaderWarning);
  ASSERT_TRUE(RunUntil([&] { return !manager->IsPlayer1Turn(); }, 11));
  EXPECT_EQ(hud.playerLoader->color, hud.loaderWaiting);
  EXPECT_EQ(hud.opponentLoader->color, hud.loaderRunning);
}

// The clock runs only until the release: a shot whose pieces take long to settle is never timed out.
TEST_F(MatchTest, TheReleaseStopsTheTurnClock) {
  WaitForTurn();
  RunSeconds(57);
  Shoot({});
  EXPECT_EQ(manager->roundsCompleted(), 1);
  EXPECT_TRUE(manager->IsPlayer1Turn()) << "judged as a settled shot: the turn passes 2 s later";
}

// The turn runs out under a held pull: the aim goes, and the release on the next player's turn launches
// nothing, so that player keeps the whole turn.
TEST_F(MatchTest, ATimeOutEndsTheHeldPull) {
  WaitForTurn();
  engine::Object* first = Striker();
  auto* aim = first->GetComponent<StrikerAim>();
  ASSERT_TRUE(RunUntil([&] { return manager->clock.fillAmount < 0.02f; }, 61));
  const engine::Vec2 from = first->Position().xy();
  input->Queue(engine::PointerEvent::Press, {from});
  Frames(1);
  input->Queue(engine::PointerEvent::Move, {from + engine::Vec2{0, -1}});
  Frames(1);
  ASSERT_TRUE(aim->AimShown());
  ASSERT_TRUE(RunUntil([&] { return !manager->IsPlayer1Turn(); }, 2));
  EXPECT_FALSE(aim->AimShown());
  EXPECT_FALSE(aim->arrow->activeSelf());

  WaitForTurn();
  input->QueueRelease();
  Frames(2);
  EXPECT_EQ(first->GetComponent<engine::RigidBody2D>()->velocity(), (engine::Vec2{0, 0}));
  EXPECT_FALSE(first->GetComponent<OfflineStrikerAnimator>()->isMoving);
  EXPECT_TRUE(manager->isPlayerTurn);
  EXPECT_FALSE(manager->clock.timesUp);
}

// A player who opens the quit dialog to think loses nothing: the turn clock, the pieces in motion and the
// hand-over wait until the dialog closes.
TEST_F(MatchTest, TheQuitDialogPausesThePlay) {
  WaitForTurn();
  auto positions = [&] {
    std::vector<engine::Vec3> out;
    for (const Puck& p : manager->pucks) out.push_back(p.piece().Get()->Position());
    return out;
  };
  // A knock into the formation: the pieces are still moving when the dialog opens.
  Piece(PuckColor::WHITE)->GetComponent<engine::RigidBody2D>()->SetVelocity({3, 0});
  RunSeconds(0.05);
  const float fill = manager->clock.fillAmount;
  const auto before = positions();
  manager->OnQuitClicked();
  RunSeconds(90);
  EXPECT_EQ(manager->clock.fillAmount, fill);
  EXPECT_EQ(positions(), before);
  EXPECT_TRUE(manager->IsPlayer1Turn());
  EXPECT_EQ(manager->roundsCompleted(), 0);
  manager->OnCancelQuitClicked();
  RunSeconds(0.2);
  EXPECT_LT(manager->clock.fillAmount, fill);
  EXPECT_NE(positions(), before);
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
  // Back again opens it, and Back once more closes it, as the dialog's NO does.
  input->QueueBack();
  Frames(1);
  ASSERT_TRUE(manager->hud.quitPanel->activeInHierarchy());
  input->QueueBack();
  Frames(1);
  EXPECT_FALSE(manager->hud.quitPanel->activeInHierarchy());
  EXPECT_EQ(rt.timeScale, 1.0f) << "the play goes on";
  Shoot({});
  EXPECT_EQ(manager->roundsCompleted(), 1);
}

}  // namespace
}  // namespace game
