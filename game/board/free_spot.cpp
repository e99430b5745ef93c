#include "game/board/free_spot.h"

#include <cmath>

namespace game {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kStep = 0.01f;  // between rings and between the spots of one ring

bool Free(engine::Vec2 p, const std::vector<Disc>& taken, float radius, float gap) {
  for (const Disc& d : taken) {
    float reach = d.radius + radius + gap;
    if ((p - d.centre).SqrMagnitude() < reach * reach) return false;
  }
  return true;
}
}  // namespace

engine::Vec2 FreeSpotNearCentre(const std::vector<Disc>& taken, float radius, float reach, float gap) {
  if (Free({0, 0}, taken, radius, gap)) return {0, 0};
  const float limit = reach * std::sqrt(2.0f);
  for (float distance = kStep; distance <= limit; distance += kStep) {
    const int spots = static_cast<int>(std::ceil(2 * kPi * distance / kStep));
    for (int k = 0; k < spots; ++k) {
      // From straight up, alternating left and right, so the choice among equally near spots is symmetric.
      const int side = k % 2 == 0 ? 1 : -1;
      const float angle = kPi / 2 + side * static_cast<float>((k + 1) / 2) * 2 * kPi / spots;
      engine::Vec2 p{distance * std::cos(angle), distance * std::sin(angle)};
      if (std::abs(p.x) > reach || std::abs(p.y) > reach) continue;
      if (Free(p, taken, radius, gap)) return p;
    }
  }
  return {0, 0};
}

}  // namespace game
