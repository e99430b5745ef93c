// The watcher's verdict check against the calls an honest shooter sends for a table of shots, and against the
// same calls tampered with.
#include "game/modes/online/verdict_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/match/judge.h"
#include "tests/game/modes/online/case_name.h"

namespace game {
namespace {

constexpr int32_t kShooter = 2, kOther = 1, kMadeView = 2050;
using Pocketed = std::vector<PuckColor::Color>;

ShotRecord Before(int shooterScore, bool putQueen = false, int otherOnBoard = 9) {
  ShotRecord s;
  s.shooterColor = PuckColor::BLACK;
  s.shooterScore = shooterScore;
  s.shooterOnBoard = 9 - shooterScore;
  s.otherOnBoard = otherOnBoard;
  s.queenOnBoard = !putQueen;
  s.shooterPutQueen = putQueen;
  s.winscore = 9;
  return s;
}

// What the shooter sends for the shot: the judge's verdict through the table, piece i on view 1000 + i.
std::vector<EffectCall> HonestCalls(const ShotRecord& before, const Pocketed& pocketed, VerdictCheck& check) {
  ShotRecord shot = before;
  for (PuckColor::Color c : pocketed) shot.pocketed.push_back({c});
  std::vector<EffectCall> out;
  for (const Effect& e : Judge(shot).effects) {
    CallContext context{.shooter = kShooter, .other = kOther};
    if (e.pocketed >= 0) {
      context.pieceView = 1000 + e.pocketed;
      context.pieceColor = pocketed[e.pocketed];
    } else if (e.kind == Effect::Kind::PenaltyPiece || e.kind == Effect::Kind::RespawnQueen) {
      context.pieceView = kMadeView + static_cast<int32_t>(out.size());
      check.Created(context.pieceView, e.kind == Effect::Kind::RespawnQueen ? PuckColor::RED : shot.shooterColor);
    }
    for (const EffectCall& call : CallsOf(e, context)) out.push_back(call);
  }
  return out;
}

struct Shot {
  const char* what;
  ShotRecord before;
  Pocketed pocketed;
  Effect::Kind ending;
};

class VerdictCheckTest : public ::testing::TestWithParam<Shot> {};

// Offers the calls one by one; the number let through.
size_t OfferAll(VerdictCheck& check, const std::vector<EffectCall>& calls, const Pocketed& pocketed) {
  size_t through = 0;
  for (const EffectCall& c : calls) {
    const PuckColor::Color colour = c.view >= kMadeView ? PuckColor::RED
                                    : c.view >= 1000    ? pocketed[c.view - 1000]
                                                        : PuckColor::STRIKER_COLOR;
    through += check.Offer(c, colour).size();
  }
  return through;
}

TEST_P(VerdictCheckTest, LetsAnHonestVerdictThroughWholeAndRefusesItTamperedWith) {
  const Shot& shot = GetParam();
  VerdictCheck check;
  check.Begin(shot.before, kShooter, kOther);
  const std::vector<EffectCall> calls = HonestCalls(shot.before, shot.pocketed, check);
  EXPECT_EQ(OfferAll(check, calls, shot.pocketed), calls.size());
  EXPECT_EQ(check.held(), 0u);
  EXPECT_TRUE(check.Complete(shot.ending));

  // Each call with its score, actor or colour changed, or one that names no pocketed piece left out: never the
  // whole verdict. (A call left out that names a piece describes another shot, which only the board can tell.)
  const std::vector<std::function<void(EffectCall&)>> tampers = {
      [](EffectCall& c) { c.score += 1; }, [](EffectCall& c) { c.actor = c.actor == kShooter ? kOther : kShooter; },
      [](EffectCall& c) { c.colour = c.colour == PuckColor::WHITE ? PuckColor::BLACK : PuckColor::WHITE; }};
  for (size_t i = 0; i < calls.size(); ++i) {
    for (size_t t = 0; t <= tampers.size(); ++t) {
      std::vector<EffectCall> forged = calls;
      if (t == tampers.size()) {
        const EffectCall& c = calls[i];
        // A winning shot's "GameOver" comes after its shot again, when the turn's end has been checked.
        if (c.Is("PlayerScoredPoint") || c.Is("OpponentScoredPoint") || c.Is("AnimateQueenPuck") ||
            (c.Is("AnimatePuck") && c.view < kMadeView) || c.Is("GameOver"))
          continue;
        forged.erase(forged.begin() + static_cast<long>(i));
      } else {
        tampers[t](forged[i]);
        if (forged[i].Same(calls[i])) continue;  // the call carries no such value
      }
      VerdictCheck c;
      c.Begin(shot.before, kShooter, kOther);
      HonestCalls(shot.before, shot.pocketed, c);
      const size_t through = OfferAll(c, forged, shot.pocketed);
      EXPECT_FALSE(through == forged.size() && c.Complete(shot.ending))
          << "call " << i << " (" << calls[i].Describe() << ") tampered " << t;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shots, VerdictCheckTest,
    ::testing::Values(
        Shot{"own piece", Before(0), {PuckColor::BLACK}, Effect::Kind::ShootAgain},
        Shot{"the other colour", Before(2), {PuckColor::WHITE, PuckColor::WHITE}, Effect::Kind::PassTurn},
        Shot{"queen and own piece", Before(3), {PuckColor::RED, PuckColor::BLACK}, Effect::Kind::ShootAgain},
        Shot{"the last own piece, then the queen", Before(8), {PuckColor::BLACK, PuckColor::RED}, Effect::Kind::ShootAgain},
        Shot{"own pieces returned before the other's last", Before(4, false, 1),
             {PuckColor::BLACK, PuckColor::WHITE}, Effect::Kind::PassTurn},
        Shot{"striker with a penalty", Before(2), {PuckColor::BLACK, PuckColor::STRIKER_COLOR}, Effect::Kind::PassTurn},
        Shot{"other's last piece with the queen waiting", Before(4, true, 1), {PuckColor::WHITE}, Effect::Kind::PassTurn},
        Shot{"nothing with the queen waiting", Before(1, true), {}, Effect::Kind::PassTurn},
        Shot{"nothing", Before(0), {}, Effect::Kind::PassTurn}),
    CaseName<::testing::TestParamInfo<Shot>>);

}  // namespace
}  // namespace game
