// The end of a match: the winner's avatar and the curtain, the loaders and turns stopped for good, and the home
// and share buttons.
#include "engine/physics/rigid_body_2d.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/match/game_over_animator.h"
#include "match_fixture.h"

namespace game {
namespace {

class GameOverTest : public MatchTest {
 protected:
  // Player 2 wins with the last black piece after the queen was covered.
  void PlayerTwoWins() {
    WaitForTurn();
    TakeOff(PuckColor::BLACK, 8);
    TakeOff(PuckColor::RED, 1);
    Shoot({Piece(PuckColor::BLACK)});
    ASSERT_TRUE(manager->isGameOver);
  }
  GameOverAnimator* AvatarOf(engine::Object* avatar) const { return avatar->GetComponent<GameOverAnimator>(); }
};

// The panel names both players with their final scores, winner first, and nothing of the turn or the queen
// shows any more.
TEST_F(GameOverTest, ThePanelNamesBothPlayersAndClearsTheHud) {
  WaitForTurn();
  TakeOff(PuckColor::WHITE, 3);
  RunSeconds(0.1);
  PlayerTwoWins();
  EXPECT_EQ(manager->hud.winnerName->text, "Player 2");
  EXPECT_EQ(manager->hud.winnerScore->text, "9");
  EXPECT_EQ(manager->hud.loserName->text, "Player 1");
  EXPECT_EQ(manager->hud.loserScore->text, "3");
  for (engine::Object* o : {manager->hud.playerLoader->object(), manager->hud.opponentLoader->object(),
                            manager->hud.playerLoaderBack, manager->hud.opponentLoaderBack,
                            manager->hud.queenPuckAnimator->object(), manager->hud.foulAnimator->object()})
    EXPECT_FALSE(o->activeInHierarchy()) << o->name;
  EXPECT_TRUE(manager->hud.gameOverPanel->activeInHierarchy());
}

TEST_F(GameOverTest, LoadersStopAndNoTurnBegins) {
  PlayerTwoWins();
  EXPECT_EQ(manager->currentLoader, nullptr);
  EXPECT_EQ(manager->hud.playerLoader->fillAmount, 1.0f);
  const int turnSounds = Plays("player_turn.wav");
  const float rightFill = manager->hud.opponentLoader->fillAmount;
  RunSeconds(65);
  EXPECT_TRUE(manager->IsPlayer1Turn()) << "the hand-over of the winning shot never happens";
  EXPECT_EQ(Plays("player_turn.wav"), turnSounds);
  EXPECT_EQ(manager->hud.playerLoader->fillAmount, 1.0f);
  EXPECT_EQ(manager->hud.opponentLoader->fillAmount, rightFill);
  EXPECT_FALSE(manager->IsInvoking("NextPlayerTurn"));
  EXPECT_EQ(Plays("gameover.wav"), 1);
}

// The winning shot pocketed an own piece, so the striker glides back; it may no longer be placed or shot.
TEST_F(GameOverTest, NoShotCountsAfterTheWinningOne) {
  WaitForTurn();
  TakeOff(PuckColor::WHITE, 8);
  TakeOff(PuckColor::RED, 1);
  Shoot({Piece(PuckColor::WHITE)});
  ASSERT_TRUE(manager->isGameOver);
  RunSeconds(1.5);
  EXPECT_FALSE(manager->MayPlaceStriker(nullptr));
  // A pull on the striker that glided home launches nothing.
  engine::Vec2 from = Striker()->Position().xy();
  input->Queue(engine::PointerEvent::Press, {from});
  Frames(1);
  input->Queue(engine::PointerEvent::Move, {from + engine::Vec2{0.6f, -0.8f}});
  Frames(2);
  input->QueueRelease();
  Frames(2);
  EXPECT_EQ(Striker()->GetComponent<engine::RigidBody2D>()->velocity(), engine::Vec2(0, 0));
  const int judged = manager->roundsCompleted();
  manager->RoundComplete(2);
  EXPECT_EQ(manager->roundsCompleted(), judged);
  EXPECT_EQ(manager->player.score, 9);
}

TEST_F(GameOverTest, WinnerAvatarTakesTheTopPlaceThenTheCurtainShowsHomeAndShare) {
  PlayerTwoWins();
  GameOverAnimator* winner = AvatarOf(manager->hud.rightAvatar);
  GameOverAnimator* loser = AvatarOf(manager->hud.leftAvatar);
  EXPECT_TRUE(manager->hud.gameOverPanel->activeInHierarchy());
  EXPECT_TRUE(manager->hud.gameOverPartilce->activeInHierarchy());
  EXPECT_FALSE(manager->hud.home->activeInHierarchy());
  RunSeconds(1.1);
  EXPECT_TRUE(manager->hud.home->activeInHierarchy());
  EXPECT_TRUE(manager->hud.share->activeInHierarchy());
  RunSeconds(0.2);
  EXPECT_TRUE(winner->winnerTag->activeSelf());
  EXPECT_FALSE(winner->animateWinner);
  EXPECT_FALSE(loser->winnerTag->activeSelf());
  auto offsetOf = [](engine::Object* o) { return o->GetComponent<engine::RectTransform>()->offset; };
  EXPECT_EQ(offsetOf(manager->hud.rightAvatar), winner->winPosition);
  EXPECT_EQ(offsetOf(manager->hud.leftAvatar), loser->looserPosition);
}

TEST_F(GameOverTest, ShareHandsTheTextToTheDeviceAndHomeLoadsTheMenu) {
  PlayerTwoWins();
  RunSeconds(1.1);
  manager->hud.share->GetComponent<engine::Button>()->Click();
  ASSERT_TRUE(engine::Device::LastShare());
  EXPECT_EQ(engine::Device::LastShare()->text,
            "I'm playing Tivoly.\nDownload today and join me!\n" + manager->shareUrl);
  Frames(1);
  EXPECT_EQ(rt.Find("ShareNotice")->GetComponent<engine::Text>()->text, engine::Device::kCopiedNotice);
  manager->hud.home->GetComponent<engine::Button>()->Click();
  Frames(1);
  EXPECT_EQ(rt.SceneName(), "menu");
  EXPECT_EQ(rt.FindObjectOfType<OfflineGameManager>(), nullptr);
  EXPECT_EQ(OfflineGameManager::Instance, nullptr);
  // The menu's one button starts a new match.
  rt.Find("PassAndPlayButton")->GetComponent<engine::Button>()->Click();
  Frames(2);
  ASSERT_EQ(rt.SceneName(), "OfflineMatch");
  OfflineGameManager* next = rt.FindObjectOfType<OfflineGameManager>();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->isGameOver);
  EXPECT_EQ(next->player.score, 0);
}

}  // namespace
}  // namespace game
