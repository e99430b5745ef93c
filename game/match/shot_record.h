#pragma once
// What a judgement needs to know about one finished shot, and nothing of the board itself: the pocketed list
// in pocketing order, the pieces of each colour on the board when the shot began, the queen's state, the
// scores and who shot. A mode fills it from its own state (MatchRules::RecordShot does it for the board part).
#include <vector>

#include "game/board/puck_color.h"

namespace game {

// The two players as a judgement sees them.
enum class Player { Shooter, Other };

struct ShotRecord {
  struct Pocketed {
    PuckColor::Color color;
    bool present = true;  // the pocketed object still exists; a vanished one is counted but never moved
  };
  std::vector<Pocketed> pocketed;  // in pocketing order; the striker has STRIKER_COLOR
  PuckColor::Color shooterColor = PuckColor::WHITE;
  int shooterOnBoard = 0;  // pieces of the shooter's colour on the board when the shot began
  int otherOnBoard = 0;    // pieces of the other colour, likewise
  bool queenOnBoard = false;  // the queen is on the board or was pocketed in this shot
  bool queenAcquired = false;
  bool shooterPutQueen = false;  // the shooter's queen of the previous shot still waits for cover
  int shooterScore = 0;
  int otherScore = 0;
  int winscore = 0;
  Player testedFirst = Player::Shooter;  // who wins when both reach the winning score at once
  float quietDelay = 2;  // how long a turn that pocketed nothing waits before it passes (0 after a time-out)

  PuckColor::Color OtherColor() const {
    return shooterColor == PuckColor::WHITE ? PuckColor::BLACK : PuckColor::WHITE;
  }
};

}  // namespace game
