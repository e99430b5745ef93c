/*
 * Gathers what a shot is judged from and applies the result. RecordShot turns the live board into
 * a plain record, the caller completes it, and JudgeRound passes it to Judge and plays the
 * returned effects in order through MatchEffects. An effect names its piece by position in the
 * pocketed list, so that list must not change between recording and judging.
 */
#include "game/match/match_rules.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/text.h"

namespace game {

int MatchRules::CountOnBoard(PuckColor::Color color) const {
  return static_cast<int>(std::count_if(pucks.begin(), pucks.end(), [color](const Puck& p) {
    // Alive() is tested first, so the colour of a piece that no longer exists is not read.
    return p.Alive() && p.puckcolor->suit == color;
  }));
}

bool MatchRules::IsQueenGoaled() const {
  return std::any_of(goaledColors.begin(), goaledColors.end(),
                     [](const GoaledPuck& g) { return g.color == PuckColor::RED; });
}

bool MatchRules::IsQueenPresent() const { return CountOnBoard(PuckColor::RED) > 0; }

ShotRecord MatchRules::RecordShot(PuckColor::Color shooter) const {
  ShotRecord shot;
  for (const GoaledPuck& g : goaledColors) shot.pocketed.push_back({g.color, g.pocketedObject.Alive()});
  shot.shooterColor = shooter;
  shot.shooterOnBoard = CountOnBoard(shooter);
  // OtherColor() takes no argument, so the record's shooterColor has to be set before this.
  shot.otherOnBoard = CountOnBoard(shot.OtherColor());
  shot.queenOnBoard = IsQueenPresent();
  shot.queenAcquired = queenAcquired;
  shot.winscore = winscore;
  return shot;
}

Verdict MatchRules::JudgeRound(const ShotRecord& shot, MatchEffects& fx) {
  Verdict verdict = Judge(shot);
  if (foulDetail) foulDetail->text = verdict.foulDetail;
  if (verdict.foul.isFoul) engine::Log::Info("MatchRules: foul (%s)", verdict.foul.message.c_str());
  // The effects may change the pocketed list's owner state; they act on the objects of this shot.
  const std::vector<GoaledPuck> pocketed = goaledColors;
  for (const Effect& e : verdict.effects) {
    // A negative index means the effect has no piece. Index 1 is the second piece pocketed; if
    // that object is gone by now, an effect that needs it is skipped.
    engine::Object* piece = e.pocketed >= 0 ? pocketed[e.pocketed].pocketedObject.Get() : nullptr;
    using Kind = Effect::Kind;
    switch (e.kind) {
      case Kind::ShowFoul: fx.ShowFoul(e.text); break;
      case Kind::ReturnToCentre: if (piece) fx.ReturnToCentre(*piece); break;
      case Kind::CreditPiece: if (piece) fx.CreditPiece(*piece, e.to, e.score); break;
      case Kind::TakeQueenForCover: if (piece) fx.TakeQueenForCover(*piece); break;
      case Kind::PenaltyPiece: fx.AddPenaltyPiece(e.score); break;
      case Kind::RespawnQueen: fx.RespawnQueen(e.text); break;
      case Kind::QueenCovered:
        queenAcquired = true;
        fx.ShowQueenCovered(e.text);
        break;
      case Kind::CentreHandle: fx.CentreShooterHandle(); break;
      case Kind::ShootAgain: fx.ShootAgain(); break;
      case Kind::PassTurn: fx.PassTurn(e.delay); break;
      case Kind::GameOver: fx.EndMatch(e.to); break;
      // Only the member list is emptied; later effects still find their pieces in the copy.
      case Kind::ClearPocketed: goaledColors.clear(); break;
    }
  }
  return verdict;
}

}  // namespace game
