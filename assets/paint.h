#pragma once
// Paints for Canvas::fill: colour ramps laid out linearly or radially.
#include <initializer_list>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen {

// Colour stops at positions 0..1 in increasing order; sampled with linear interpolation, clamped at the ends.
class Gradient {
 public:
  Gradient(std::initializer_list<std::pair<float, Rgba>> stops) : stops_(stops) {}
  Rgba at(float t) const;

 private:
  std::vector<std::pair<float, Rgba>> stops_;
};

// The ramp from point (x0, y0) to (x1, y1).
struct LinearPaint {
  float x0, y0, x1, y1;
  Gradient ramp;
  Rgba operator()(float x, float y) const;
};

// The ramp from the centre outward to radius r.
struct RadialPaint {
  float cx, cy, r;
  Gradient ramp;
  Rgba operator()(float x, float y) const;
};

}  // namespace assetgen
