#pragma once
// The shots a player thinks of on a board before trying any, each with a rank (its prior: straight, short and
// clear first). For a piece of the shooter's colour or the queen and a pocket: the piece sent straight in, off
// one rim or two (a bank), or knocked in by another piece the striker hits first (a combination); the striker
// placed on the line behind it or at free places beside it (cut shots), or sent off a side rim onto it (a kick);
// a few strengths each. A few soft touches that pocket nothing are listed too, for a board where every pocketing
// shot risks a foul. A level lists only the kinds it sees, and keeps a share of its candidates for each kind, so
// the banks are tried even where straight shots rank higher. Places where the striker would lie on a piece are
// never listed (the blocking rule).
#include <random>
#include <vector>

#include "game/match/shot_record.h"
#include "game/modes/computer/board_snapshot.h"
#include "game/modes/computer/computer_level.h"

namespace game {

// One turn as the computer sees it: the board, and the rule state of a shot's record (shooter colour, scores,
// the waiting queen, the covered queen, the winning score, the tie order; the pocketed list stays empty and the
// counts come from the board).
struct ComputerTurn {
  BoardSnapshot board;
  ShotRecord rules;
};

enum class ShotKind { Direct, Bank, Kick, Combination, Touch };

// A candidate shot and what the table made of it.
struct TriedShot {
  HandShot shot;
  ShotKind kind = ShotKind::Direct;
  PuckColor::Color pocketing = PuckColor::STRIKER_COLOR;  // the colour it means to pocket; a touch: none
  bool clear = true;  // nothing stands in the striker's or the pieces' paths
  bool sure = false;  // a straight or cut shot that, by eye, sends its piece in and keeps the striker out
  float prior = 0;    // its rank before any try
  float score = 0;    // its first try
  float total = 0;    // the sum over its tries
  int tries = 0;      // more than one: it was rechecked with the hand's spread
  bool foul = false;  // it fouled in any try
  bool covers = false;  // its first try covered a waiting queen
  float Mean() const { return total / static_cast<float>(tries); }
};

// May the striker stand at x on the shooter's line (it would lie on no piece)?
bool FreePlace(const BoardSnapshot& board, float x);
// The level's candidates for this turn, best prior first, at most `level.candidates`.
std::vector<TriedShot> ListCandidates(const ComputerTurn& turn, const ComputerLevel& level, std::mt19937& random);

}  // namespace game
