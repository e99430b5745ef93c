/*
 * Both builders walk once around a circle and collect corners for Polygon, which joins the last
 * back to the first.
 */
#include "shapes.h"

namespace assetgen {

Polygon star(float cx, float cy, float outer, float inner, int points, float angle) {
  Polygon p;
  for (int i = 0; i < 2 * points; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    // Tips and notches alternate at steps of pi / points: five points give ten corners 36 degrees
    // apart.
    const float a = angle + i * kPi / points;
    p.points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

Polygon regular_polygon(float cx, float cy, float r, int sides, float angle) {
  Polygon p;
  for (int i = 0; i < sides; ++i) {
    const float a = angle + i * 2 * kPi / sides;
    p.points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

}  // namespace assetgen
