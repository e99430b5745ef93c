#pragma once
// Local placement of an object relative to its parent (or to the board when it has none).
#include "engine/core/math.h"

namespace engine {

struct Transform {
  Vec3 localPosition{};
  float localRotation = 0;  // degrees about the board normal, counter-clockwise
  Vec3 localScale{1, 1, 1};
};

// Applies a parent's world placement to a child's local point.
inline Vec3 TransformPoint(Vec3 parentPos, float parentRotDeg, Vec3 parentScale, Vec3 local) {
  float c = std::cos(parentRotDeg * kDegToRad), s = std::sin(parentRotDeg * kDegToRad);
  float lx = local.x * parentScale.x, ly = local.y * parentScale.y;
  return {parentPos.x + c * lx - s * ly, parentPos.y + s * lx + c * ly, parentPos.z + local.z * parentScale.z};
}

inline Vec3 InverseTransformPoint(Vec3 parentPos, float parentRotDeg, Vec3 parentScale, Vec3 world) {
  float c = std::cos(parentRotDeg * kDegToRad), s = std::sin(parentRotDeg * kDegToRad);
  float dx = world.x - parentPos.x, dy = world.y - parentPos.y;
  auto safe = [](float v) { return v == 0 ? 1.0f : v; };
  return {(c * dx + s * dy) / safe(parentScale.x), (-s * dx + c * dy) / safe(parentScale.y),
          (world.z - parentPos.z) / safe(parentScale.z)};
}

}  // namespace engine
