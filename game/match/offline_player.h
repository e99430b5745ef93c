#pragma once
// One player of a pass-and-play match: the colour played, the pieces credited so far, whether a queen this
// player pocketed still waits for cover, and the fouls committed so far.
#include "game/board/puck_color.h"

namespace game {

struct OfflinePlayer {
  PuckColor::Color color;
  int score = 0;
  bool playerPutQueen = false;
  int fouls = 0;  // fouls committed in this match

  explicit OfflinePlayer(PuckColor::Color color) : color(color) {}
};

}  // namespace game
