// The queen: pocketed with an own piece she is covered at once; pocketed alone she waits in the shooter's slot for
// one more shot, which covers her with an own piece or brings her back to the centre in every other case.
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "game/board/puck_animator.h"
#include "match_fixture.h"

namespace game {
namespace {

using C = PuckColor;

class QueenTest : public MatchTest {
 protected:
  // Player 1 pockets the queen alone and gets the shot to cover her.
  void PocketQueenAlone() {
    Shoot({Piece(C::RED)});
    ASSERT_TRUE(manager->player.playerPutQueen);
    ASSERT_FALSE(manager->IsQueenPresent());
    ASSERT_TRUE(manager->IsPlayer1Turn());
    ASSERT_TRUE(manager->queenPuck.Alive());
  }
  engine::Animator* LeftPanel() const { return manager->hud.queenPuckAnimator; }
  // The queen came back: on the board again, "Red not recovered" on player 1's side, the slot empty.
  void ExpectQueenReturned() {
    EXPECT_TRUE(manager->IsQueenPresent());
    EXPECT_FALSE(manager->player.playerPutQueen);
    EXPECT_FALSE(manager->queenAcquired);
    EXPECT_EQ(manager->hud.queenRecoverLeft->text, "Red not recovered");
    EXPECT_EQ(Triggers(LeftPanel(), "show"), 1);
    EXPECT_FALSE(manager->queenPuck.Alive());
  }
  void ExpectTurnPassesAfterTwoSeconds() {
    RunSeconds(1.9);
    EXPECT_TRUE(manager->IsPlayer1Turn());
    RunSeconds(0.2);
    EXPECT_FALSE(manager->IsPlayer1Turn());
  }
};

TEST_F(QueenTest, PocketedAloneSheWaitsInTheShootersSlot) {
  PocketQueenAlone();
  engine::Object* copy = manager->queenPuck.Get();
  RunSeconds(1.2);
  const engine::Vec3 slot = copy->Position();
  EXPECT_LT(slot.x, 0) << "player 1's slot is on the left";
  EXPECT_GT(slot.y, 3.5f);
  EXPECT_NE(copy->GetComponent<engine::SpriteRenderer>()->tint, engine::Color::White());
  EXPECT_EQ(Triggers(LeftPanel(), "show"), 0);
}

TEST_F(QueenTest, AnOwnPieceInTheNextShotCoversHer) {
  PocketQueenAlone();
  Shoot({Piece(C::WHITE)});
  EXPECT_TRUE(manager->queenAcquired);
  EXPECT_FALSE(manager->player.playerPutQueen);
  EXPECT_EQ(manager->hud.queenRecoverLeft->text, "Red recovered");
  EXPECT_EQ(Triggers(LeftPanel(), "show"), 1);
  EXPECT_EQ(manager->queenPuck.Get()->GetComponent<engine::SpriteRenderer>()->tint, engine::Color::White());
  EXPECT_FALSE(manager->IsQueenPresent());
  EXPECT_TRUE(manager->IsPlayer1Turn()) << "the own piece earns another shot";
  ExpectInvariant();
}

TEST_F(QueenTest, PocketedWithAnOwnPieceSheIsCoveredAtOnce) {
  Shoot({Piece(C::RED), Piece(C::WHITE)});
  EXPECT_TRUE(manager->queenAcquired);
  EXPECT_EQ(manager->hud.queenRecoverLeft->text, "Red recovered");
  EXPECT_EQ(manager->player.score, 1);
}

TEST_F(QueenTest, NothingInTheNextShotBringsHerBack) {
  PocketQueenAlone();
  Shoot({});
  ExpectQueenReturned();
  ExpectTurnPassesAfterTwoSeconds();
}

TEST_F(QueenTest, OnlyOpposingPiecesInTheNextShotBringHerBack) {
  PocketQueenAlone();
  Shoot({Piece(C::BLACK)});
  ExpectQueenReturned();
  EXPECT_EQ(manager->opponentPlayer.score, 1);
  ExpectInvariant();
  ExpectTurnPassesAfterTwoSeconds();
}

TEST_F(QueenTest, AFoulInTheNextShotBringsHerBack) {
  PocketQueenAlone();
  Shoot({Striker()});
  EXPECT_EQ(FoulText(), "You cannot put the Striker");
  ExpectQueenReturned();
  ExpectTurnPassesAfterTwoSeconds();
}

TEST_F(QueenTest, ATimeOutOfTheNextShotBringsHerBackAndPassesAfterTwoSeconds) {
  PocketQueenAlone();
  const int judged = manager->roundsCompleted();
  ASSERT_TRUE(RunUntil([&] { return manager->roundsCompleted() > judged; }, 61));
  EXPECT_FALSE(manager->isPlayerTurn) << "a timed-out striker may not be shot";
  ExpectQueenReturned();
  ExpectTurnPassesAfterTwoSeconds();
}

// With only pieces of the other colour beside her, those go to the opponent and the shooter shoots again.
TEST_F(QueenTest, WithOnlyOpposingPiecesTheShooterShootsAgainToCover) {
  Shoot({Piece(C::RED), Piece(C::BLACK), Piece(C::BLACK, 1)});
  EXPECT_EQ(manager->opponentPlayer.score, 2);
  EXPECT_TRUE(manager->player.playerPutQueen);
  RunSeconds(2.5);
  EXPECT_TRUE(manager->IsPlayer1Turn());
  EXPECT_TRUE(MayShoot());
}

// The queen returned by a foul comes first, so the opponent's last piece finds her present and comes back too.
TEST_F(QueenTest, APendingQueenReturnsBeforeTheOpponentsLastPieceIsJudged) {
  TakeOff(C::BLACK, 8);
  WaitForTurn();
  PocketQueenAlone();
  Shoot({Piece(C::BLACK)});
  EXPECT_EQ(FoulText(), "Putting opponent's last puck when\n Red is not recovered is Foul");
  EXPECT_TRUE(manager->IsQueenPresent());
  EXPECT_EQ(manager->opponentPlayer.score, 8);
  EXPECT_EQ(manager->CountOnBoard(C::BLACK), 1);
  ExpectInvariant();
}

}  // namespace
}  // namespace game
