// The rules as data: every path of the judgement, with no board. Each case is a shot's record and the whole
// ordered list of effects its verdict asks for, written compactly (see Describe), plus the foul panel's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match/judge.h"

namespace game {
namespace {

using C = PuckColor;

// "foul", "centre#i", "credit#i>shooter=N" / "credit#i>other=N", "queen#i", "penalty=N", "respawn", "covered",
// "handle", "again", "pass(D)", "win:shooter" / "win:other", "clear"; joined by single spaces.
std::string Describe(const Verdict& v) {
  auto who = [](Player p) { return p == Player::Shooter ? std::string("shooter") : std::string("other"); };
  std::string out;
  for (const Effect& e : v.effects) {
    const std::string at = "#" + std::to_string(e.pocketed);
    std::string word;
    switch (e.kind) {
      case Effect::Kind::ShowFoul: word = "foul"; break;
      case Effect::Kind::ReturnToCentre: word = "centre" + at; break;
      case Effect::Kind::CreditPiece: word = "credit" + at + ">" + who(e.to) + "=" + std::to_string(e.score); break;
      case Effect::Kind::TakeQueenForCover: word = "queen" + at; break;
      case Effect::Kind::PenaltyPiece: word = "penalty=" + std::to_string(e.score); break;
      case Effect::Kind::RespawnQueen: word = "respawn"; break;
      case Effect::Kind::QueenCovered: word = "covered"; break;
      case Effect::Kind::CentreHandle: word = "handle"; break;
      case Effect::Kind::ShootAgain: word = "again"; break;
      case Effect::Kind::PassTurn: word = "pass(" + std::to_string(static_cast<int>(e.delay)) + ")"; break;
      case Effect::Kind::GameOver: word = "win:" + who(e.to); break;
      case Effect::Kind::ClearPocketed: word = "clear"; break;
    }
    out += (out.empty() ? "" : " ") + word;
  }
  return out;
}

constexpr C::Color W = C::WHITE, B = C::BLACK, R = C::RED, S = C::STRIKER_COLOR;

struct JudgeCase {
  const char* name;
  std::vector<C::Color> pocketed;  // the shooter plays White
  int whitesOnBoard, blacksOnBoard;  // when the shot began, pocketed ones included
  bool queenOnBoard, queenAcquired, shooterPutQueen;
  int shooterScore, otherScore;
  const char* effects;
  const char* detail = "";
  float quietDelay = 2;
  Player testedFirst = Player::Shooter;
};

class JudgeTest : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeTest, AsksForTheEffectsInOrder) {
  const JudgeCase& c = GetParam();
  ShotRecord shot;
  for (C::Color color : c.pocketed) shot.pocketed.push_back({color});
  shot.shooterColor = W;
  shot.shooterOnBoard = c.whitesOnBoard;
  shot.otherOnBoard = c.blacksOnBoard;
  shot.queenOnBoard = c.queenOnBoard;
  shot.queenAcquired = c.queenAcquired;
  shot.shooterPutQueen = c.shooterPutQueen;
  shot.shooterScore = c.shooterScore;
  shot.otherScore = c.otherScore;
  shot.winscore = 9;
  shot.quietDelay = c.quietDelay;
  shot.testedFirst = c.testedFirst;

  const Verdict v = Judge(shot);
  EXPECT_EQ(Describe(v), c.effects);
  EXPECT_STREQ(v.foulDetail, c.detail);
  EXPECT_EQ(v.foul.isFoul, *c.detail != 0);
  // Every credit and penalty is in the final scores, and no piece is made or lost: each colour's score plus its
  // pieces on the board is unchanged by the verdict.
  auto whites = [&](const Verdict& r, int onBoard) {
    return r.shooterScore + onBoard - static_cast<int>(r.Credited(Player::Shooter).size()) +
           (r.Has(Effect::Kind::PenaltyPiece) ? 1 : 0);
  };
  EXPECT_EQ(whites(v, c.whitesOnBoard), c.shooterScore + c.whitesOnBoard);
  EXPECT_EQ(v.otherScore - c.otherScore, static_cast<int>(v.Credited(Player::Other).size()));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, JudgeTest,
    ::testing::Values(
        // Nothing pocketed.
        JudgeCase{"Quiet", {}, 9, 9, true, false, false, 0, 0, "pass(2) clear"},
        JudgeCase{"TimeOut", {}, 9, 9, true, false, false, 0, 0, "pass(0) clear", "", 0},
        JudgeCase{"QuietWithQueenWaiting", {}, 9, 9, false, false, true, 0, 0, "respawn pass(2) clear"},
        JudgeCase{"TimeOutWithQueenWaiting", {}, 9, 9, false, false, true, 0, 0, "respawn pass(2) clear", "", 0},
        // Pieces without a foul.
        JudgeCase{"OwnPiece", {W}, 9, 9, true, false, false, 0, 0, "credit#0>shooter=1 handle again clear"},
        JudgeCase{"OtherPiece", {B}, 9, 9, true, false, false, 0, 0, "credit#0>other=1 handle pass(2) clear"},
        JudgeCase{"OtherPieceWithQueenWaiting", {B}, 8, 9, false, false, true, 1, 0,
                  "credit#0>other=1 handle respawn pass(2) clear"},
        JudgeCase{"QueenAlone", {R}, 9, 9, true, false, false, 0, 0, "queen#0 handle again clear"},
        JudgeCase{"QueenWithOwn", {R, W}, 9, 9, true, false, false, 0, 0,
                  "queen#0 credit#1>shooter=1 handle covered again clear"},
        JudgeCase{"QueenWithOthersOnly", {B, R}, 9, 9, true, false, false, 0, 0,
                  "credit#0>other=1 queen#1 handle again clear"},
        JudgeCase{"CoverInTheNextShot", {W}, 8, 9, false, false, true, 1, 0, "credit#0>shooter=2 handle covered again clear"},
        // Fouls.
        JudgeCase{"StrikerWithOwnAndOther", {W, S, B}, 6, 6, true, false, false, 3, 3,
                  "foul centre#0 credit#2>other=4 penalty=2 clear pass(2)", FoulTexts::kStrikerFoul},
        JudgeCase{"StrikerAtScoreZeroCostsNothing", {S}, 9, 9, true, false, false, 0, 0, "foul clear pass(2)",
                  FoulTexts::kStrikerFoul},
        JudgeCase{"StrikerWithQueenWaiting", {S}, 8, 9, false, false, true, 1, 0,
                  "foul respawn penalty=0 clear pass(2)", FoulTexts::kStrikerFoul},
        JudgeCase{"QueenInAFoulGoesBack", {R, S}, 9, 9, true, false, false, 0, 0, "foul centre#0 clear pass(2)",
                  FoulTexts::kStrikerFoul},
        JudgeCase{"OpponentsLastPieceQueenOnBoard", {B}, 5, 1, true, false, false, 4, 8,
                  "foul centre#0 penalty=3 clear pass(2)", FoulTexts::kOpponentLastPuckFoul},
        // The waiting queen is put back first, so the last piece stays in play.
        JudgeCase{"OpponentsLastPieceQueenWaiting", {B}, 5, 1, false, false, true, 4, 8,
                  "foul respawn centre#0 penalty=3 clear pass(2)", FoulTexts::kOpponentLastPuckFoul},
        JudgeCase{"OwnLastPieceQueenOnBoard", {W}, 1, 5, true, false, false, 8, 4,
                  "foul centre#0 penalty=7 clear pass(2)", FoulTexts::kOwnLastPuckFoul},
        // A foul whose credit wins the match for the other player ends it: no clearing, no pass.
        JudgeCase{"StrikerFoulCreditsTheWinner", {B, S}, 3, 1, false, true, false, 6, 8,
                  "foul credit#0>other=9 penalty=5 win:other", FoulTexts::kStrikerFoul},
        // Last pieces that are no foul.
        JudgeCase{"OpponentsLastPieceAfterCover", {B}, 3, 1, false, true, false, 5, 8,
                  "credit#0>other=9 handle pass(2) win:other"},
        JudgeCase{"OwnLastPieceWithQueen", {W, R}, 1, 5, true, false, false, 8, 4,
                  "credit#0>shooter=9 queen#1 handle covered again win:shooter"},
        JudgeCase{"LastTwoOwnPiecesAtOnce", {W, W}, 2, 5, true, false, false, 7, 4,
                  "credit#0>shooter=8 credit#1>shooter=9 handle again win:shooter"},
        // Both reach the winning score in one shot: the player tested first wins.
        JudgeCase{"TieGoesToTheShooterFirst", {W, B}, 1, 1, false, true, false, 8, 8,
                  "credit#0>shooter=9 credit#1>other=9 handle again win:shooter"},
        JudgeCase{"TieGoesToTheOtherFirst", {W, B}, 1, 1, false, true, false, 8, 8,
                  "credit#0>shooter=9 credit#1>other=9 handle again win:other", "", 2, Player::Other}),
    [](const ::testing::TestParamInfo<JudgeCase>& info) { return std::string(info.param.name); });

TEST(Judge, AVanishedPocketedPieceIsCountedButNeverMoved) {
  ShotRecord shot;
  shot.pocketed = {{B, false}, {W, true}};
  shot.shooterOnBoard = 5;
  shot.otherOnBoard = 1;
  shot.queenOnBoard = true;
  shot.winscore = 9;
  // The vanished black is still the opponent's last piece pocketed: a foul, with nothing to put back for it.
  const Verdict v = Judge(shot);
  EXPECT_STREQ(v.foulDetail, FoulTexts::kOpponentLastPuckFoul);
  EXPECT_EQ(Describe(v), "foul centre#1 clear pass(2)");
}

TEST(Judge, QueenTextsAndFinalState) {
  ShotRecord shot;
  shot.pocketed = {{R}, {W}};
  shot.shooterOnBoard = shot.otherOnBoard = 9;
  shot.queenOnBoard = true;
  shot.winscore = 9;
  Verdict covered = Judge(shot);
  EXPECT_STREQ(covered.Find(Effect::Kind::QueenCovered)->text, FoulTexts::kRedRecovered);
  EXPECT_TRUE(covered.queenAcquired);
  EXPECT_FALSE(covered.shooterPutQueen);

  shot.pocketed = {{B}};
  shot.shooterPutQueen = true;
  shot.queenOnBoard = false;
  Verdict back = Judge(shot);
  EXPECT_STREQ(back.Find(Effect::Kind::RespawnQueen)->text, FoulTexts::kRedNotRecovered);
  EXPECT_FALSE(back.queenAcquired);
  EXPECT_FALSE(back.shooterPutQueen);
  EXPECT_EQ(back.PassDelay(), 2.0f);
  EXPECT_FALSE(back.Winner().has_value());
}

}  // namespace
}  // namespace game
