#pragma once
// The computer player's table: a copy of the board in a runtime of its own, headless and silent, where it tries
// shots before it plays one. It is built from the match's own parts (the rim and pockets of the board scene, the
// piece templates, the striker with the pass-and-play aim), so its physics is the board's; a shot is played on it
// the way a hand plays one (the striker put on its base line, the finger held, let go) and runs until everything
// rests. It shares nothing with the match: not its objects, not its random source. Main thread only.
#include <memory>
#include <vector>

#include "game/board/puck_color.h"
#include "game/modes/computer/board_snapshot.h"

namespace engine {
class Runtime;
}

namespace game {

class OfflineStriker;
class TableController;

class ShotTable {
 public:
  struct Outcome {
    bool shot = false;                     // the release launched the striker (the pull was long enough)
    std::vector<PuckColor::Color> pocketed;  // in pocketing order; the striker has STRIKER_COLOR
    std::vector<BoardSnapshot::Piece> rest;  // the pieces still in play once everything rests
    engine::Vec2 strikerAt{};              // where the striker came to rest (a pocket's centre when it fell in)
    bool settled = false;                  // everything came to rest within the time limit
    int steps = 0;                         // physics steps run
  };
  // Longest a shot may run on the table; the board's pieces rest within 4 s.
  static constexpr float kMaxSeconds = 8;

  ShotTable();
  ~ShotTable();
  ShotTable(const ShotTable&) = delete;
  ShotTable& operator=(const ShotTable&) = delete;

  // Lays `board` out afresh and plays `shot` on it from `board.baseLineY`.
  Outcome Play(const BoardSnapshot& board, const HandShot& shot);

 private:
  void Clear();
  bool AllResting() const;

  std::unique_ptr<engine::Runtime> rt_;
  TableController* controller_ = nullptr;
};

}  // namespace game
