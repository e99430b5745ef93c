#pragma once
// What the computer player sees of the board when its turn begins, as plain data: the pieces in play with their
// colours and places, and where its striker may stand. A player sees all of it on the screen; it holds nothing a
// player does not see.
#include <vector>

#include "engine/core/math.h"
#include "game/board/puck.h"
#include "game/board/puck_color.h"

namespace game {

struct BoardSnapshot {
  struct Piece {
    PuckColor::Color color;
    engine::Vec2 at;
  };
  std::vector<Piece> pieces;  // in the board list's order
  float baseLineY = 0;        // the shooter's base line
  float leftX = 0, rightX = 0;  // the slider's ends: where the striker may stand on that line

  int Count(PuckColor::Color color) const;
  bool HasQueen() const { return Count(PuckColor::RED) > 0; }
  // The live pieces of a board list that lie in play (not captured by a pocket), in its order.
  static std::vector<Piece> InPlay(const std::vector<Puck>& pucks);
};

// One shot as a hand makes it: the striker slid to x on its base line, the finger held at `finger` and let go.
// The aim turns the finger into the pull (striker minus finger, at most 1.5 long) and the launch.
struct HandShot {
  float x = 0;
  engine::Vec2 finger{};
  engine::Vec2 Pull(float baseLineY) const { return engine::Vec2{x, baseLineY} - finger; }
};

}  // namespace game
