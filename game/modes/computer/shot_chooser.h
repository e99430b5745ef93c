#pragma once
// How the computer player picks its shot. From what it sees (the board, the turn's rule state) it lists the
// candidate shots its level thinks of (shot_candidates.h), tries as many as its level allows on its own table,
// and scores each outcome with the match's own judgement: its pieces and the queen pocketed and covered, fouls
// and lost points avoided, and what the board leaves the opponent when the turn passes. A level that plans the
// queen pockets her alone only when the board she leaves holds a cover shot that works on its table, and weighs
// the cover more when she waits for it. The hard level tries its best again with its own hand's spread and twice
// that, and goes on down its list until one has never fouled. The club script tries nothing: it picks by sight.
//
// It thinks in steps (Think) so a frame never waits for all of it. Its random source is its own, seeded by its
// caller; it never draws from the game's.
#include <cstdint>
#include <random>
#include <vector>

#include "game/modes/computer/shot_candidates.h"
#include "game/modes/computer/shot_table.h"

namespace game {

// The choice among tried shots: the best mean of the rechecked ones that never fouled; else the best clean one;
// a fouling one only when every one fouled. nullptr when there is none.
const TriedShot* PickShot(const std::vector<TriedShot>& tried);
// The club script's choice among listed shots, by sight alone: the best clear straight or cut shot that by eye
// pockets its piece and keeps the striker out; else the best clear bank or kick; else the best pocketing shot;
// else a touch. It never means to pocket its last piece while
// the queen is on the board, nor the queen while she cannot be covered. nullptr when there is none.
const TriedShot* ScriptShot(const std::vector<TriedShot>& listed, const ComputerTurn& turn);

struct ShotPlan {
  HandShot shot;        // as meant, before the hand's spread
  ShotKind kind = ShotKind::Direct;
  float score = 0;      // what the table made of it (the mean over its tries)
  bool foul = false;    // it fouled on the table (in any of its tries)
  bool covers = false;  // it covered the waiting queen on the table
  bool found = false;   // false: the striker has no free place on its line
};

// What the judgement makes of one outcome for this turn.
struct JudgedOutcome {
  float score = 0;
  bool foul = false;
  bool covers = false;      // the waiting queen is covered
  bool queenWaits = false;  // the queen is pocketed and waits for cover in the next shot
};

class ShotChooser {
 public:
  ShotChooser(ComputerTurn turn, const ComputerLevel& level, uint32_t seed);

  // Tries up to `budget` more shots on the table; true once the choice is made.
  bool Think(int budget);
  // The choice (valid once Think returned true).
  const ShotPlan& Choice() const { return choice_; }
  int tried() const { return tried_; }
  // The meant shot as the hand plays it, `widen` times the level's spread: the aim turned (more on a hard
  // pull), the pull stretched, the place shifted (a shifted place on a piece falls back to the meant one), and
  // now and then a slip three times as far.
  HandShot Spread(const HandShot& meant, float widen = 1);
  // The judgement of one outcome on the table for this turn, before any look ahead (public for its tests).
  JudgedOutcome Judge(const ShotTable::Outcome& outcome) const;
  // The same with the look ahead of a level that plans the queen: a queen pocketed alone is worth more with a
  // cover shot ready on the board she leaves (tried on the table), less without one than leaving her.
  JudgedOutcome Weigh(const ShotTable::Outcome& outcome);

 private:
  void PickRandomShot();
  void TryFirst(TriedShot& c);
  // Is there a cover shot on the board a queen pocketed alone leaves? Tried on this table.
  bool CoverReady(const ShotTable::Outcome& outcome);
  bool NextRecheck();
  void Decide();
  float Normal(float sd) { return sd > 0 ? std::normal_distribution<float>(0, sd)(random_) : 0; }
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

  ComputerTurn turn_;
  const ComputerLevel& level_;
  std::mt19937 random_;
  ShotTable table_;
  std::vector<TriedShot> candidates_;
  size_t next_ = 0;       // the next candidate to try
  std::vector<size_t> best_;  // the candidates rechecked, in turn
  std::vector<size_t> more_;  // the rest, best first, for when every rechecked one fouled
  int added_ = 0;             // how many of them were rechecked
  size_t rechecked_ = 0;  // tries of the rechecked so far
  int coverLooks_ = 0;
  int tried_ = 0;
  bool done_ = false;
  ShotPlan choice_;
};

}  // namespace game
