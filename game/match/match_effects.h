#pragma once
// What a verdict asks of the match it was judged in, one operation per kind of effect (see Effect::Kind). The
// pass-and-play match carries each out on this device; an online shooter sends each to both devices. Scores
// are absolute values: the handler sets the score it is given. Objects are the pocketed pieces, still alive.
#include "game/match/shot_record.h"

namespace engine {
class Object;
}

namespace game {

class MatchEffects {
 public:
  virtual void ShowFoul(const char* detail) = 0;
  virtual void ReturnToCentre(engine::Object& piece) = 0;
  virtual void CreditPiece(engine::Object& piece, Player to, int score) = 0;
  // The shooter's queen now waits for cover.
  virtual void TakeQueenForCover(engine::Object& queen) = 0;
  virtual void AddPenaltyPiece(int shooterScore) = 0;
  // The shooter's waiting queen comes back onto the board; `text` is shown on the shooter's side.
  virtual void RespawnQueen(const char* text) = 0;
  virtual void ShowQueenCovered(const char* text) = 0;
  virtual void CentreShooterHandle() = 0;
  virtual void ShootAgain() = 0;
  virtual void PassTurn(float delay) = 0;
  virtual void EndMatch(Player winner) = 0;

 protected:
  ~MatchEffects() = default;
};

}  // namespace game
