// Every foul path of the rules, and the last-piece cases that are no foul, played on the real board: the board is
// set up as earlier play would have left it, one shot puts the listed objects into the pockets, and the verdict
// is read back from the scores, the board, the foul panel and the turn.
#include "game/board/puck_animator.h"
#include "game/match/game_over_animator.h"
#include "match_fixture.h"

namespace game {
namespace {

using C = PuckColor;

struct FoulCase {
  const char* name;
  int whitesOff, blacksOff;  // pieces already credited before the shot
  bool queenCovered;         // the queen was covered before the shot
  std::vector<C::Color> pocketed;  // STRIKER_COLOR: the striker itself
  const char* detail;              // the foul panel's text; empty: no foul
  int whiteScore, blackScore;      // after the judgement
  int whitesOnBoard, blacksOnBoard;
  int winner;  // 0 none, 1 player 1, 2 player 2
};

class FoulTest : public MatchTest, public ::testing::WithParamInterface<FoulCase> {};

TEST_P(FoulTest, JudgesTheShot) {
  const FoulCase& c = GetParam();
  WaitForTurn();
  TakeOff(C::WHITE, c.whitesOff);
  TakeOff(C::BLACK, c.blacksOff);
  if (c.queenCovered) TakeOff(C::RED, 1);
  std::vector<engine::Object*> objects;
  int nth[4] = {};
  for (C::Color color : c.pocketed)
    objects.push_back(color == C::STRIKER_COLOR ? Striker() : Piece(color, nth[color]++));
  const int foulsBefore = Triggers(manager->hud.foulAnimator, "foul");
  Shoot(objects);

  const bool foul = *c.detail != 0;
  EXPECT_EQ(FoulText(), c.detail);
  EXPECT_EQ(Triggers(manager->hud.foulAnimator, "foul") - foulsBefore, foul ? 1 : 0);
  EXPECT_EQ(manager->player.score, c.whiteScore);
  EXPECT_EQ(manager->opponentPlayer.score, c.blackScore);
  EXPECT_EQ(manager->CountOnBoard(C::WHITE), c.whitesOnBoard);
  EXPECT_EQ(manager->CountOnBoard(C::BLACK), c.blacksOnBoard);
  EXPECT_EQ(manager->hud.leftScoreView->text, std::to_string(c.whiteScore));
  EXPECT_EQ(manager->hud.rightScoreView->text, std::to_string(c.blackScore));
  ExpectInvariant();
  EXPECT_EQ(manager->isGameOver, c.winner != 0);
  if (c.winner != 0) {
    EXPECT_EQ(manager->player.score >= manager->winscore, c.winner == 1);
    EXPECT_TRUE(manager->hud.gameOverPanel->activeInHierarchy());
    return;
  }
  if (foul) {
    // A foul passes the turn 2 seconds after the judgement.
    RunSeconds(1.9);
    EXPECT_TRUE(manager->IsPlayer1Turn());
    RunSeconds(0.2);
    EXPECT_FALSE(manager->IsPlayer1Turn());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FoulTest,
    ::testing::Values(
        // The striker with an own and an opposing piece: the own piece returns, the other is credited to the
        // opponent, and the shooter pays a point with a new piece on the board.
        FoulCase{"StrikerWithBothColours", 2, 0, false, {C::STRIKER_COLOR, C::WHITE, C::BLACK},
                 "You cannot put the Striker", 1, 1, 8, 8, 0},
        FoulCase{"StrikerWithScoreZeroCostsNothing", 0, 0, false, {C::STRIKER_COLOR}, "You cannot put the Striker",
                 0, 0, 9, 9, 0},
        // The opponent's last piece while the queen is on the board comes back; no point to lose.
        FoulCase{"OpponentsLastPieceBeforeTheQueen", 0, 8, false, {C::BLACK},
                 "Putting opponent's last puck when\n Red is not recovered is Foul", 0, 8, 9, 1, 0},
        FoulCase{"OpponentsLastPieceAfterTheQueenWins", 0, 8, true, {C::BLACK}, "", 0, 9, 9, 0, 2},
        // The own last piece while the queen is on the board comes back, and costs a point.
        FoulCase{"OwnLastPieceBeforeTheQueen", 8, 0, false, {C::WHITE}, "First Put Red Puck", 7, 0, 2, 9, 0},
        FoulCase{"OwnLastPieceWithTheQueenWins", 8, 0, false, {C::WHITE, C::RED}, "", 9, 0, 0, 9, 1},
        // The tests want exactly one piece: the last two at once are no foul.
        FoulCase{"LastTwoOwnPiecesAtOnceWin", 7, 0, false, {C::WHITE, C::WHITE}, "", 9, 0, 0, 9, 1},
        // Both colours reach the winning score in one judgement: player 1 is tested first.
        FoulCase{"BothColoursFinishTogether", 8, 8, true, {C::BLACK, C::WHITE}, "", 9, 9, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The same double finish shot by player 2 still goes to player 1, the first player tested.
TEST_F(MatchTest, DoubleFinishByPlayerTwoGoesToPlayerOne) {
  Shoot({});
  RunSeconds(2.1);
  ASSERT_FALSE(manager->IsPlayer1Turn());
  TakeOff(PuckColor::WHITE, 8);
  TakeOff(PuckColor::BLACK, 8);
  TakeOff(PuckColor::RED, 1);
  Shoot({Piece(PuckColor::WHITE), Piece(PuckColor::BLACK)});
  EXPECT_TRUE(manager->isGameOver);
  EXPECT_TRUE(manager->hud.leftAvatar->GetComponent<GameOverAnimator>()->animateWinner);
  EXPECT_TRUE(manager->hud.rightAvatar->GetComponent<GameOverAnimator>()->animateLooser);
}

// A credited White piece flies to player 1's icon and a Black one to player 2's, whoever shot them.
TEST_F(MatchTest, CreditedPiecesFlyToTheIconOfTheirColour) {
  engine::Object* white = Piece(PuckColor::WHITE);
  engine::Object* black = Piece(PuckColor::BLACK);
  engine::ObjectRef whiteRef = white->Ref(), blackRef = black->Ref();
  Shoot({white, black});
  EXPECT_EQ(manager->player.score, 1);
  EXPECT_EQ(manager->opponentPlayer.score, 1);
  EXPECT_TRUE(manager->IsPlayer1Turn()) << "an own piece lets the shooter shoot again";
  const engine::Vec3 whiteEnd = white->GetComponent<PuckAnimator>()->end;
  const engine::Vec3 blackEnd = black->GetComponent<PuckAnimator>()->end;
  EXPECT_LT(whiteEnd.x, 0) << "player 1's icon is on the left";
  EXPECT_GT(blackEnd.x, 0);
  EXPECT_GT(whiteEnd.y, 3.5f);
  RunSeconds(1.2);
  EXPECT_FALSE(whiteRef.Alive());
  EXPECT_FALSE(blackRef.Alive());
  EXPECT_EQ(Plays("point_scored.wav"), 2);
}

// A foul that pocketed the striker and two own pieces puts three pieces back at once (the two and the penalty
// piece): each ends on its own free spot near the centre, touching no other piece.
TEST_F(MatchTest, PiecesReturnedTogetherEndApart) {
  WaitForTurn();
  TakeOff(C::WHITE, 2);
  Shoot({Striker(), Piece(C::WHITE, 0), Piece(C::WHITE, 1)});
  ASSERT_EQ(FoulText(), MatchRules::kStrikerFoul);
  RunSeconds(1.2);
  const float touching = 2 * 0.105f;
  std::vector<engine::Object*> pieces;
  for (const Puck& p : manager->pucks)
    if (p.Alive()) pieces.push_back(p.piece().Get());
  ASSERT_EQ(pieces.size(), 19u - 2 + 1);  // two taken off before, one penalty piece
  for (size_t i = 0; i < pieces.size(); ++i)
    for (size_t j = i + 1; j < pieces.size(); ++j)
      EXPECT_GE((pieces[i]->Position() - pieces[j]->Position()).Magnitude(), touching - 0.002f)
          << pieces[i]->name << " on " << pieces[j]->name;
}

}  // namespace
}  // namespace game
