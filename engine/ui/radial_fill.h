#pragma once
// The visible part of a radially filled rect: a fan from the centre, starting straight up and turning clockwise
// (screen y down) through amount * 360 degrees, cut by the rect's edges. Returns the centre followed by the fan's
// boundary points (empty for amount <= 0); consecutive boundary points with the centre make the triangles.
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::vector<Vec2> RadialFillFan(const UiRect& rect, float amount);

}  // namespace engine
