#pragma once
// How the computer player picks its shot. From what it sees (the board, the turn's rule state) it lists
// candidate shots a player would think of: for a piece of its own colour or the queen and a pocket, the striker
// placed where the line from the pocket through the piece meets its base line (a straight shot) or at free
// places beside it (cut shots), aimed at the spot behind the piece, at a few strengths. Places where the striker
// would lie on a piece are never listed (the blocking rule). It ranks them by how straight and short they are,
// tries as many of the best as its level allows on its own table, and scores each outcome with the match's own
// judgement: its pieces and the queen pocketed and covered, fouls and lost points avoided, and what the board
// leaves the opponent when the turn passes. The hard level tries its best few again, spread twice as wide as its
// own hand spreads, and drops any that fouled while a clean one remains.
//
// It thinks in steps (Think) so a frame never waits for all of it. Its random source is its own, seeded by its
// caller; it never draws from the game's.
#include <cstdint>
#include <random>
#include <vector>

#include "game/match/shot_record.h"
#include "game/modes/computer/board_snapshot.h"
#include "game/modes/computer/computer_level.h"
#include "game/modes/computer/shot_table.h"

namespace game {

// One turn as the computer sees it: the board, and the rule state of a shot's record (shooter colour, scores,
// the waiting queen, the covered queen, the winning score, the tie order; the pocketed list stays empty and the
// counts come from the board).
struct ComputerTurn {
  BoardSnapshot board;
  ShotRecord rules;
};

// What the table made of one candidate shot.
struct TriedShot {
  HandShot shot;
  float prior = 0;   // its rank before any try: straight and short first
  float score = 0;   // its first try
  float total = 0;   // the sum over its tries
  int tries = 0;     // more than one: it was rechecked with the spread
  bool foul = false; // it fouled in any try
  float Mean() const { return total / static_cast<float>(tries); }
};

// The choice among tried shots: the best mean of the rechecked ones that never fouled; else the best clean one;
// a fouling one only when every one fouled. nullptr when there is none.
const TriedShot* PickShot(const std::vector<TriedShot>& tried);

struct ShotPlan {
  HandShot shot;        // as meant, before the hand's spread
  float score = 0;      // what the table made of it (the mean over its tries)
  bool foul = false;    // it fouled on the table (in any of its tries)
  bool found = false;   // false: the striker has no free place on its line
};

class ShotChooser {
 public:
  ShotChooser(ComputerTurn turn, const ComputerLevel& level, uint32_t seed);

  // Tries up to `budget` more shots on the table; true once the choice is made.
  bool Think(int budget);
  // The choice (valid once Think returned true).
  const ShotPlan& Choice() const { return choice_; }
  int tried() const { return tried_; }
  // The meant shot as the hand plays it: the aim turned, the pull stretched and the place shifted by the level's
  // spread, `widen` times it (a shifted place on a piece falls back to the meant one).
  HandShot Spread(const HandShot& meant, float widen = 1);
  // The score of one outcome on the table for this turn (public for the tests of the judgement).
  float Score(const ShotTable::Outcome& outcome, bool* foul) const;
  // May the striker stand at x on its line (it would lie on no piece)?
  bool FreePlace(float x) const;

 private:
  void ListCandidates();
  void AddAimed(float x, engine::Vec2 target, engine::Vec2 pocket, bool straight);
  void PickRandomShot();
  void Decide();
  float Normal(float sd) { return sd > 0 ? std::normal_distribution<float>(0, sd)(random_) : 0; }
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

  ComputerTurn turn_;
  const ComputerLevel& level_;
  std::mt19937 random_;
  ShotTable table_;
  std::vector<TriedShot> candidates_;
  size_t next_ = 0;       // the next candidate to try
  size_t rechecked_ = 0;  // tries of the rechecked best so far
  std::vector<size_t> best_;
  int tried_ = 0;
  bool done_ = false;
  ShotPlan choice_;
};

}  // namespace game
