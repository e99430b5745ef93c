#pragma once
// Where a piece put back onto the board may lie: the free spot nearest the board's centre, touching no other
// piece. Spots are tried on rings around the centre, nearest first, a few millimetres apart, so two pieces
// returned in one judgement never end on top of each other.
#include <vector>

#include "engine/core/math.h"

namespace game {

struct Disc {
  engine::Vec2 centre;
  float radius;
};

// The nearest spot to (0, 0), within `reach` of it on each axis, where a disc of `radius` keeps `gap` clear of
// every disc of `taken`; the centre itself when nothing is free (a board that full cannot happen in play).
engine::Vec2 FreeSpotNearCentre(const std::vector<Disc>& taken, float radius, float reach, float gap = 0.002f);

}  // namespace game
