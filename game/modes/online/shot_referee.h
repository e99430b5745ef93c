#pragma once
// The watching device's account of the other player's turn, which says whether each of that player's calls may
// come now: a shot only when the turn granted one and the last shot ended here, the judgement only after the
// shot came to rest here (or unshot, as a time-out), the judgement's calls and the correction only inside it, a
// shot again or the turn passed only at its end. A call that may not come is a dispute: counted, with its
// reason kept, and the caller ignores the call. Pure state, no board or network; main thread only.
#include <string>

namespace game {

class ShotReferee {
 public:
  enum class Stage {
    Waiting,  // not the other player's turn
    Aiming,   // its turn has a shot to take
    InFlight, // its shot runs on this device's board
    Settled,  // the shot came to rest here; its judgement is due
    Judging,  // its verdict's calls arrive
  };

  Stage stage() const { return stage_; }
  int disputes() const { return disputes_; }
  const std::string& lastDispute() const { return lastDispute_; }

  // Each answers whether the call may come now; a false answer counted a dispute.
  bool TurnBegins();        // "BeginNewRound" from the player whose turn it is
  bool ShotStarts();        // "MoveStriker"
  void ShotRests();         // this device saw the shot end (it sent "AllStopped")
  bool JudgementBegins();   // "HideWaitingMessage": of a settled shot, or of an unshot turn whose time ran out
  // A verdict's call, a returned piece or the correction; the correction and "GameOver" also close a verdict
  // that granted another shot (a winning shot may have), until that shot starts.
  bool InJudgement(const char* call);
  bool InVerdictTail(const char* call);
  bool ShootsAgain();       // "MoveBackStriker"
  bool TurnPasses();        // "MoveStrikerOut", "UpdateLoader"
  bool MatchEnds();         // "GameOver"
  // A call the protocol never allows from this sender.
  bool Refuse(const std::string& why);

 private:
  bool Expect(bool ok, const char* call);
  Stage stage_ = Stage::Waiting;
  bool tail_ = false;  // a verdict that granted another shot may still send its correction and "GameOver"
  int disputes_ = 0;
  std::string lastDispute_;
};

}  // namespace game
