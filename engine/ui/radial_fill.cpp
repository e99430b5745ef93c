#include "engine/ui/radial_fill.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Where the ray from the centre at `angle` (0 up, clockwise) leaves the rect.
Vec2 EdgePoint(const UiRect& r, float angle) {
  float hw = r.w / 2, hh = r.h / 2;
  float dx = std::sin(angle), dy = -std::cos(angle);
  float tx = std::fabs(dx) > 1e-7f ? hw / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-7f ? hh / std::fabs(dy) : 1e30f;
  float t = std::min(tx, ty);
  return {r.x + hw + dx * t, r.y + hh + dy * t};
}

}  // namespace

std::vector<Vec2> RadialFillFan(const UiRect& rect, float amount) {
  amount = Clamp01(amount);
  if (amount <= 0) return {};
  float end = amount * kTwoPi;
  // The corners must be fan points, or the triangles would cut them off.
  float corner = std::atan2(rect.w / 2, rect.h / 2);
  float corners[] = {corner, kTwoPi / 2 - corner, kTwoPi / 2 + corner, kTwoPi - corner};
  std::vector<Vec2> fan{rect.Centre(), EdgePoint(rect, 0)};
  for (float c : corners)
    if (c < end) fan.push_back(EdgePoint(rect, c));
  fan.push_back(EdgePoint(rect, end));
  return fan;
}

}  // namespace engine
