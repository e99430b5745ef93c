#pragma once
// The watching device's check of the other player's verdict. The shooter's calls describe the shot: what was
// pocketed, in order (a credit, a piece sent back, the queen taken, the striker's foul), from the state the
// judgement began in. The watcher runs the shared judge on that record and lets a call through only while the
// calls so far begin the verdict the judge gives. A call that does not fit yet is held, since a later one may
// name the piece that decides the verdict (a foul's text comes before the piece that makes the foul, a piece
// credited before the queen that covers it). Whatever is held or missing when the verdict ends (another shot,
// the turn passed, the match won) is a dispute. Pure state; main thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/match/shot_record.h"
#include "game/match/verdict.h"
#include "game/modes/online/effect_calls.h"

namespace game {

class VerdictCheck {
 public:
  // A judgement of the other player's shot begins from `before` (its pocketed list empty).
  void Begin(const ShotRecord& before, int32_t shooter, int32_t other);
  // A piece the shooter put on the board during the judgement (a penalty piece, the queen put back).
  void Created(int32_t view, PuckColor::Color colour);
  // The shooter's next call, with the colour of the piece it names ("AnimatePuck"). Returns the calls that may
  // be applied now, in order, the held ones first.
  std::vector<EffectCall> Offer(const EffectCall& call, PuckColor::Color pieceColour);
  // Do the calls so far make the whole verdict, and does it end with `ending` (ShootAgain or PassTurn)? A
  // verdict that grants another shot may still end the match: its "GameOver" follows the shot again.
  bool Complete(Effect::Kind ending) const;
  // What the calls say was pocketed, in order (the striker too).
  std::vector<PuckColor::Color> Claimed() const;
  // The calls not let through yet.
  size_t held() const { return received_.size() - applied_; }
  // The calls received and the calls the judge's verdict makes, for the log of a dispute.
  std::string Describe() const;

 private:
  struct Named {
    EffectCall call;
    PuckColor::Color colour;
  };
  void Rejudge();
  bool Fits(size_t count) const;
  bool Made(int32_t view) const;  // a piece put on the board in this judgement

  ShotRecord before_;
  int32_t shooter_ = 0, other_ = 0;
  std::vector<Named> received_;
  size_t applied_ = 0;
  std::vector<std::pair<int32_t, PuckColor::Color>> created_;
  Verdict verdict_;
  std::vector<PuckColor::Color> claimed_;
  std::vector<EffectCall> expected_;
};

}  // namespace game
