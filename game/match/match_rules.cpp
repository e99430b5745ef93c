#include "game/match/match_rules.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/text.h"

namespace game {

namespace {
bool Holds(const std::vector<GoaledPuck>& goaled, PuckColor::Color color) {
  return std::any_of(goaled.begin(), goaled.end(), [color](const GoaledPuck& g) { return g.color == color; });
}
}  // namespace

PuckColor::Color MatchRules::OtherColor() const {
  return ShooterColor() == PuckColor::WHITE ? PuckColor::BLACK : PuckColor::WHITE;
}

int MatchRules::CountOnBoard(PuckColor::Color color) const {
  return static_cast<int>(std::count_if(pucks.begin(), pucks.end(), [color](const Puck& p) {
    return p.Alive() && p.puckcolor->suit == color;
  }));
}

bool MatchRules::IsQueenGoaled() const { return Holds(goaledColors, PuckColor::RED); }

bool MatchRules::IsQueenPresent() const { return CountOnBoard(PuckColor::RED) > 0; }

void MatchRules::SetFoulDetail(const char* text) {
  if (foulDetail) foulDetail->text = text;
}

Foul MatchRules::IsFoul() {
  // The pieces pocketed in this shot are still in the board list, so these are the counts the shot began with.
  const int p = CountOnBoard(ShooterColor());
  const int o = CountOnBoard(OtherColor());
  SetFoulDetail("");
  if (Holds(goaledColors, PuckColor::STRIKER_COLOR)) {
    SetFoulDetail(kStrikerFoul);
    return Foul(p, o, true, "Foul");
  }
  if (o != 1 && p != 1) return Foul(p, o, false, "");
  int own = 0, others = 0;
  for (const GoaledPuck& g : goaledColors) {
    if (g.color == ShooterColor()) ++own;
    if (g.color == OtherColor()) ++others;
  }
  // Both tests want exactly one piece: pocketing the last two of a colour at once is no foul.
  if (!queenAcquired && o == 1 && others == 1) {
    SetFoulDetail(kOpponentLastPuckFoul);
    return Foul(p, 1, true, "Plotting opponent's last puck when\n Red is not recovered is Foul");
  }
  if (IsQueenPresent() && own == 1 && p == 1 && !IsQueenGoaled()) {
    SetFoulDetail(kOwnLastPuckFoul);
    return Foul(1, o, true, "First Put Queen(Red) Puck");
  }
  return Foul(p, o, false, "");
}

void MatchRules::RespawnQueen() {
  ShooterPutQueen() = false;
  PutQueenBack();
}

bool MatchRules::IsGameOver() {
  for (int contender = 0; contender < 2; ++contender) {
    if (ContenderScore(contender) >= winscore) {
      EndMatch(contender);
      return true;
    }
  }
  return false;
}

void MatchRules::JudgeRound(float delay) {
  Foul foul = IsFoul();
  if (foul.isFoul) {
    engine::Log::Info("MatchRules: foul (%s)", foul.message.c_str());
    ApplyFoul(foul);
  } else if (HasStrikedAnyPucksToHole()) {
    ApplyPocketed();
  } else {
    ApplyNothingPocketed(delay);
  }
}

void MatchRules::ApplyFoul(const Foul& foul) {
  ShowFoul();
  if (ShooterPutQueen()) RespawnQueen();
  for (const GoaledPuck& g : goaledColors) {
    engine::Object* piece = g.pocketedObject.Get();
    if (g.color == PuckColor::STRIKER_COLOR || !piece) continue;
    if (g.color == PuckColor::RED || g.color == ShooterColor()) {
      ReturnToCentre(piece);
    } else if (foul.opponentCoinsCount == 1 && IsQueenPresent()) {
      // The opponent's last piece stays in play while the queen is on the board (a queen put back above counts).
      ReturnToCentre(piece);
    } else {
      ++OtherScore();
      CreditPiece(piece, false);
    }
  }
  if (ShooterScore() > 0) {
    --ShooterScore();
    AddPenaltyPiece();
  }
  if (IsGameOver()) return;
  goaledColors.clear();
  PassTurn(2);
}

void MatchRules::ApplyPocketed() {
  bool ownPocketed = false, queenPocketed = false;
  for (const GoaledPuck& g : goaledColors) {
    engine::Object* piece = g.pocketedObject.Get();
    if (!piece) continue;
    if (g.color == ShooterColor()) {
      ++ShooterScore();
      CreditPiece(piece, true);
      ownPocketed = true;
    } else if (g.color == PuckColor::RED) {
      ShooterPutQueen() = true;
      TakeQueenForCover(piece);
      queenPocketed = true;
    } else if (g.color == OtherColor()) {
      ++OtherScore();
      CreditPiece(piece, false);
    }
  }
  CentreShooterHandle();
  if (ownPocketed) {
    if (ShooterPutQueen()) {
      ShooterPutQueen() = false;
      queenAcquired = true;
      ShowQueenCovered();
    }
    ShootAgain();
  } else if (queenPocketed) {
    ShootAgain();  // one more shot to cover it
  } else {
    if (ShooterPutQueen()) RespawnQueen();
    PassTurn(2);
  }
  if (IsGameOver()) return;
  goaledColors.clear();
}

void MatchRules::ApplyNothingPocketed(float delay) {
  if (ShooterPutQueen()) {
    RespawnQueen();
    PassTurn(2);
  } else {
    PassTurn(delay);
  }
  goaledColors.clear();
}

}  // namespace game
