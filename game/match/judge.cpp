/*
 * Turns the record of one shot into an ordered list of effects, together with the new scores and
 * queen state. The verdict starts as a copy of the state before the shot, IsFoul is asked once,
 * and one of three branches runs: foul, something pocketed or nothing pocketed. Later steps read
 * scores and queen flags that earlier steps have already changed, so their order matters.
 */
#include "game/match/judge.h"

#include <algorithm>

namespace game {

namespace {

using Kind = Effect::Kind;

bool Holds(const ShotRecord& shot, PuckColor::Color color) {
  return std::any_of(shot.pocketed.begin(), shot.pocketed.end(),
                     [color](const ShotRecord::Pocketed& p) { return p.color == color; });
}

// Builds a verdict effect by effect, keeping the rule state the later rules read.
class Judgement {
 public:
  explicit Judgement(const ShotRecord& shot) : shot_(shot) {
    v_.shooterScore = shot.shooterScore;
    v_.otherScore = shot.otherScore;
    v_.shooterPutQueen = shot.shooterPutQueen;
    v_.queenAcquired = shot.queenAcquired;
    v_.foul = IsFoul(shot, v_.foulDetail);
  }

  Verdict Run() {
    if (v_.foul.isFoul) {
      Foul();
    } else if (!shot_.pocketed.empty()) {
      Pocketed();
    } else {
      NothingPocketed();
    }
    // The verdict is moved out, so Run may be called only once on a Judgement.
    return std::move(v_);
  }

 private:
  void Add(Effect e) { v_.effects.push_back(e); }
  void Credit(int index, Player to) {
    int& score = to == Player::Shooter ? v_.shooterScore : v_.otherScore;
    // The effect carries the score after the credit: a score of 3 is sent as 4.
    Add({.kind = Kind::CreditPiece, .pocketed = index, .to = to, .score = ++score});
  }
  void RespawnQueen() {
    v_.shooterPutQueen = false;
    // The shot record is constant and still describes the queen as before, so this flag tells Foul
    // that she is back.
    queenRespawned_ = true;
    Add({.kind = Kind::RespawnQueen, .text = FoulTexts::kRedNotRecovered});
  }
  void PassTurn(float delay) { Add({.kind = Kind::PassTurn, .delay = delay}); }
  bool GameOver() {
    // If both players reach the winning score in one shot, the one tested first wins and only one
    // GameOver is added.
    const Player second = shot_.testedFirst == Player::Shooter ? Player::Other : Player::Shooter;
    for (Player p : {shot_.testedFirst, second}) {
      if ((p == Player::Shooter ? v_.shooterScore : v_.otherScore) >= shot_.winscore) {
        Add({.kind = Kind::GameOver, .to = p});
        return true;
      }
    }
    return false;
  }

  void Foul() {
    Add({.kind = Kind::ShowFoul, .text = v_.foulDetail});
    // Must come before the loop, which reads `queenRespawned_` to decide about the opponent's last
    // piece.
    if (v_.shooterPutQueen) RespawnQueen();
    for (int i = 0; i < static_cast<int>(shot_.pocketed.size()); ++i) {
      const ShotRecord::Pocketed& p = shot_.pocketed[i];
      if (p.color == PuckColor::STRIKER_COLOR || !p.present) continue;
      if (p.color == PuckColor::RED || p.color == shot_.shooterColor) {
        Add({.kind = Kind::ReturnToCentre, .pocketed = i});
      } else if (v_.foul.opponentCoinsCount == 1 && (shot_.queenOnBoard || queenRespawned_)) {
        // The opponent's last piece stays in play while the queen is on the board (a queen put back counts).
        Add({.kind = Kind::ReturnToCentre, .pocketed = i});
      } else {
        Credit(i, Player::Other);
      }
    }
    // The shooter pays with one scored piece: a score of 3 becomes 2 and a piece goes back on the
    // board. At 0 there is nothing to give back.
    if (v_.shooterScore > 0) Add({.kind = Kind::PenaltyPiece, .score = --v_.shooterScore});
    // A foul can end the match too, since the opponent may have been credited above.
    if (GameOver()) return;
    Add({.kind = Kind::ClearPocketed});
    PassTurn(2);
  }

  void Pocketed() {
    bool ownPocketed = false, queenPocketed = false;
    for (int i = 0; i < static_cast<int>(shot_.pocketed.size()); ++i) {
      const ShotRecord::Pocketed& p = shot_.pocketed[i];
      if (!p.present) continue;
      if (p.color == shot_.shooterColor) {
        Credit(i, Player::Shooter);
        ownPocketed = true;
      } else if (p.color == PuckColor::RED) {
        v_.shooterPutQueen = true;
        Add({.kind = Kind::TakeQueenForCover, .pocketed = i});
        queenPocketed = true;
      } else if (p.color == shot_.OtherColor()) {
        Credit(i, Player::Other);
      }
    }
    Add({.kind = Kind::CentreHandle});
    // Decided after the whole loop, so the order of pocketing does not matter: queen and own piece
    // in one shot cover her at once, whichever fell first. A queen taken in an earlier shot is
    // covered the same way.
    if (ownPocketed) {
      if (v_.shooterPutQueen) {
        v_.shooterPutQueen = false;
        v_.queenAcquired = true;
        Add({.kind = Kind::QueenCovered, .text = FoulTexts::kRedRecovered});
      }
      Add({.kind = Kind::ShootAgain});
    } else if (queenPocketed) {
      Add({.kind = Kind::ShootAgain});  // one more shot to cover it
    } else {
      // Only pieces that are neither the shooter's nor the queen fell, so a queen from an earlier
      // shot has lost her cover shot.
      if (v_.shooterPutQueen) RespawnQueen();
      PassTurn(2);
    }
    // GameOver follows ShootAgain or PassTurn in the list, so whoever applies the verdict may meet
    // both.
    if (GameOver()) return;
    Add({.kind = Kind::ClearPocketed});
  }

  // No score changes in this branch, so the end of the match is not tested.
  void NothingPocketed() {
    if (v_.shooterPutQueen) {
      RespawnQueen();
      PassTurn(2);
    } else {
      PassTurn(shot_.quietDelay);
    }
    Add({.kind = Kind::ClearPocketed});
  }

  const ShotRecord& shot_;
  Verdict v_;
  bool queenRespawned_ = false;
};

}  // namespace

bool IsQueenGoaled(const ShotRecord& shot) { return Holds(shot, PuckColor::RED); }

Foul IsFoul(const ShotRecord& shot, const char*& foulDetail) {
  // The pieces pocketed in this shot are still counted on the board: these are the counts the shot began with.
  const int p = shot.shooterOnBoard;
  const int o = shot.otherOnBoard;
  foulDetail = "";
  // The striker rule comes first and hides the others: its text is shown even if a last piece fell
  // as well.
  if (Holds(shot, PuckColor::STRIKER_COLOR)) {
    foulDetail = FoulTexts::kStrikerFoul;
    return Foul(p, o, true, "Foul");
  }
  // The two remaining rules each need a colour with a single piece left, so most shots end here.
  if (o != 1 && p != 1) return Foul(p, o, false, "");
  int own = 0, others = 0;
  for (const ShotRecord::Pocketed& g : shot.pocketed) {
    if (g.color == shot.shooterColor) ++own;
    if (g.color == shot.OtherColor()) ++others;
  }
  // Both tests want exactly one piece: pocketing the last two of a colour at once is no foul.
  if (!shot.queenAcquired && o == 1 && others == 1) {
    foulDetail = FoulTexts::kOpponentLastPuckFoul;
    return Foul(p, 1, true, "Plotting opponent's last puck when\n Red is not recovered is Foul");
  }
  // Pocketing the queen together with the last own piece is allowed, in either order.
  if (shot.queenOnBoard && own == 1 && p == 1 && !IsQueenGoaled(shot)) {
    foulDetail = FoulTexts::kOwnLastPuckFoul;
    return Foul(1, o, true, "First Put Queen(Red) Puck");
  }
  return Foul(p, o, false, "");
}

Verdict Judge(const ShotRecord& shot) { return Judgement(shot).Run(); }

}  // namespace game
