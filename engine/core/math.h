/*
 * Supplies plain value types for positions and directions, with the arithmetic, lengths and
 * interpolation they need. Vec2 converts to Vec3 implicitly with z set to 0, and xy() goes back by
 * dropping z. The scalar clamps at the end serve ordinary ranges.
 */
#pragma once
// Small vector types for board space. Board units, y up, rotation in degrees about the board normal.
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  // Compares the floats exactly, without a tolerance, so results computed by different routes may
  // differ.
  constexpr bool operator==(const Vec2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when lengths are only compared, provided the other side is squared too.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float m = Magnitude();
    // A near-zero vector has no usable direction and gives (0, 0) instead of a division by almost
    // nothing; (3, 4) gives (0.6, 0.8).
    return m > 1e-9f ? *this / m : Vec2{};
  }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: board positions convert freely
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  // The glide rule's interpolation: t is clamped to [0, 1].
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    // Values outside the range stop at an end point: t = 1.5 gives the same result as t = 1.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Expects lo <= hi. A NaN fails both comparisons and is returned unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

}  // namespace engine
