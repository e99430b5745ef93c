#pragma once
// The outcome of one judged shot, as data: the foul verdict and its text, the ordered effects that carry the
// outcome out, and the rule state after it. A mode applies the effects in order (ApplyVerdict); the queries
// below read the effects for whoever needs a summary (tests, the online sender, a computer player).
#include <optional>
#include <vector>

#include "game/match/foul.h"
#include "game/match/shot_record.h"

namespace game {

struct Effect {
  enum class Kind {
    ShowFoul,           // text: the foul detail
    ReturnToCentre,     // pocketed: the piece
    CreditPiece,        // pocketed, to, score: that player's score after the credit
    TakeQueenForCover,  // pocketed: the queen; the shooter's queen now waits for cover
    PenaltyPiece,       // score: the shooter's score after the lost point
    RespawnQueen,       // text: shown on the shooter's side; the waiting queen comes back
    QueenCovered,       // text: shown on the shooter's side
    CentreHandle,       // the shooter's placement handle glides to the middle
    ShootAgain,
    PassTurn,           // delay in seconds
    GameOver,           // to: the winner
    ClearPocketed,      // the shot's pocketed list is emptied (not after a winning shot)
  };
  Kind kind;
  int pocketed = -1;  // index into the shot record's pocketed list
  Player to = Player::Shooter;
  int score = 0;
  float delay = 0;
  const char* text = "";
};

struct Verdict {
  Foul foul{0, 0, false, ""};
  const char* foulDetail = "";  // the foul panel's text; empty when the shot is no foul
  std::vector<Effect> effects;
  // The rule state after the verdict.
  int shooterScore = 0;
  int otherScore = 0;
  bool shooterPutQueen = false;
  bool queenAcquired = false;

  bool Has(Effect::Kind kind) const;
  const Effect* Find(Effect::Kind kind) const;  // the first such effect, or nullptr
  // Pocketed indices credited to that player / returned to the centre, in order.
  std::vector<int> Credited(Player to) const;
  std::vector<int> Returned() const;
  std::optional<float> PassDelay() const;
  std::optional<Player> Winner() const;
};

}  // namespace game
