#pragma once
// The placement slider of the online match: besides moving the local striker, every new place goes to the other
// device as room event 101 (unreliable; a lost one is overtaken by the next, and the launch carries the exact
// place).
#include "game/board/striker_mover.h"

namespace game {

class OnlineStrikerMover : public StrikerMover {
 public:
  CARROM_COMPONENT("OnlineStrikerMover")

  // Moves the knob and the striker to `x` as a drag would (the self-playing driver places this way).
  void PlaceAt(float x) { MoveTo(x); }

 protected:
  void StrikerPlaced(engine::Vec3 position) override;
};

}  // namespace game
