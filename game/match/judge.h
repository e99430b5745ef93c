#pragma once
// The foul and queen rules of carrom, as a pure function of the shot's record: no board, no clock, no screen.
// Every match mode judges with it and applies the verdict in its own way (ApplyVerdict). After each verdict,
// for each colour, the score of its player plus its pieces on the board equals the pieces of one colour.
#include "game/match/foul.h"
#include "game/match/shot_record.h"
#include "game/match/verdict.h"

namespace game {

struct FoulTexts {
  static constexpr const char* kStrikerFoul = "You cannot put the Striker";
  static constexpr const char* kOpponentLastPuckFoul =
      "Putting opponent's last puck when\n Red is not recovered is Foul";
  static constexpr const char* kOwnLastPuckFoul = "First Put Red Puck";
  static constexpr const char* kRedRecovered = "Red recovered";
  static constexpr const char* kRedNotRecovered = "Red not recovered";
};

bool IsQueenGoaled(const ShotRecord& shot);
// The foul verdict of the shot, with the text the foul panel shows (empty when it is no foul).
Foul IsFoul(const ShotRecord& shot, const char*& foulDetail);
// The whole judgement.
Verdict Judge(const ShotRecord& shot);

}  // namespace game
