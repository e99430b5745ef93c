/*
 * Each paint reduces a pixel position to one number along its ramp, and Gradient::at mixes the two
 * stops around that number.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Rgba Gradient::at(float t) const {
  if (t <= stops_.front().first) return stops_.front().second;
  for (std::size_t i = 1; i < stops_.size(); ++i) {
    if (t <= stops_[i].first) {
      const auto& [t0, c0] = stops_[i - 1];
      const auto& [t1, c1] = stops_[i];
      return mix(c0, c1, (t - t0) / std::max(t1 - t0, 1e-6f));
    }
  }
  return stops_.back().second;
}

Rgba LinearPaint::operator()(float x, float y) const {
  const float dx = x1 - x0, dy = y1 - y0;
  // Projection onto the axis over its squared length: from (0, 0) to (10, 0), x = 4 gives 40 / 100
  // = 0.4 at any y.
  return ramp.at(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy));
}

Rgba RadialPaint::operator()(float x, float y) const { return ramp.at(std::hypot(x - cx, y - cy) / r); }

}  // namespace assetgen
