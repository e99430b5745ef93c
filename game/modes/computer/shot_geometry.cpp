#include "game/modes/computer/shot_geometry.h"

#include <algorithm>
#include <cmath>

namespace game::shot_geometry {

using engine::Vec2;

namespace {
// A bounce this close to a corner's line meets the pocket's jaws, not the wall.
constexpr float kCornerMargin = 0.3f;

// The line a body's centre turns at: x (Left, Right) or y (Bottom, Top) = this.
float Face(Wall wall, float r) {
  const float at = board_physics::kSurfaceHalf - r;
  return wall == Wall::Left || wall == Wall::Bottom ? -at : at;
}
bool Vertical(Wall wall) { return wall == Wall::Left || wall == Wall::Right; }
}  // namespace

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float t = ab.SqrMagnitude() > 0 ? std::clamp(Dot(p - a, ab) / ab.SqrMagnitude(), 0.0f, 1.0f) : 0;
  return Vec2::Distance(p, a + ab * t);
}

Vec2 Mirror(Vec2 p, Wall wall, float r) {
  const float face = Face(wall, r);
  return Vertical(wall) ? Vec2{2 * face - p.x, p.y} : Vec2{p.x, 2 * face - p.y};
}

std::optional<Vec2> Bounce(Vec2 from, Vec2 image, Wall wall, float r) {
  const float face = Face(wall, r);
  const float a = Vertical(wall) ? from.x : from.y;
  const float b = Vertical(wall) ? image.x : image.y;
  if ((a - face) * (b - face) >= 0) return std::nullopt;  // the path does not cross the wall's line
  const float t = (face - a) / (b - a);
  const Vec2 hit = from + (image - from) * t;
  const float along = Vertical(wall) ? hit.y : hit.x;
  if (std::fabs(along) > board_physics::kPocketCorner - kCornerMargin) return std::nullopt;
  return hit;
}

int InTheWay(const std::vector<BoardSnapshot::Piece>& pieces, Vec2 a, Vec2 b, float width,
             std::initializer_list<Vec2> skip) {
  int count = 0;
  for (const auto& p : pieces) {
    if (std::find(skip.begin(), skip.end(), p.at) != skip.end()) continue;
    if (SegmentDistance(p.at, a, b) < width) ++count;
  }
  return count;
}

}  // namespace game::shot_geometry
