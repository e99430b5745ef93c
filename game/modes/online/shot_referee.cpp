#include "game/modes/online/shot_referee.h"

#include "engine/core/log.h"

namespace game {

namespace {
const char* Name(ShotReferee::Stage s) {
  switch (s) {
    case ShotReferee::Stage::Waiting: return "waiting";
    case ShotReferee::Stage::Aiming: return "aiming";
    case ShotReferee::Stage::InFlight: return "in flight";
    case ShotReferee::Stage::Settled: return "settled";
    case ShotReferee::Stage::Judging: return "judging";
  }
  return "?";
}
}  // namespace

bool ShotReferee::Refuse(const std::string& why) {
  ++disputes_;
  lastDispute_ = why;
  engine::Log::Warn("dispute %d: %s", disputes_, why.c_str());
  return false;
}

bool ShotReferee::Expect(bool ok, const char* call) {
  if (ok) return true;
  return Refuse(std::string(call) + " while the other player's turn is " + Name(stage_));
}

bool ShotReferee::TurnBegins() {
  if (!Expect(stage_ == Stage::Waiting, "BeginNewRound")) return false;
  stage_ = Stage::Aiming;
  return true;
}

bool ShotReferee::ShotStarts() {
  if (!Expect(stage_ == Stage::Aiming, "MoveStriker")) return false;
  stage_ = Stage::InFlight;
  tail_ = false;
  return true;
}

void ShotReferee::ShotRests() {
  if (stage_ == Stage::InFlight) stage_ = Stage::Settled;
}

// An unshot turn is judged when its time runs out; the two devices' clocks may see that moment a little apart,
// so the judgement of a turn still aiming here is taken as that of an unshot turn.
bool ShotReferee::JudgementBegins() {
  if (!Expect(stage_ == Stage::Settled || stage_ == Stage::Aiming, "HideWaitingMessage")) return false;
  stage_ = Stage::Judging;
  return true;
}

bool ShotReferee::InJudgement(const char* call) { return Expect(stage_ == Stage::Judging, call); }

bool ShotReferee::InVerdictTail(const char* call) {
  return Expect(stage_ == Stage::Judging || (stage_ == Stage::Aiming && tail_), call);
}

bool ShotReferee::ShootsAgain() {
  if (!Expect(stage_ == Stage::Judging, "MoveBackStriker")) return false;
  stage_ = Stage::Aiming;
  tail_ = true;
  return true;
}

bool ShotReferee::TurnPasses() {
  if (!Expect(stage_ == Stage::Judging || stage_ == Stage::Waiting, "the turn's end")) return false;
  stage_ = Stage::Waiting;
  tail_ = false;
  return true;
}

bool ShotReferee::MatchEnds() { return InVerdictTail("GameOver"); }

}  // namespace game
