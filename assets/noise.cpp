/*
 * Hashing gives each integer corner a repeatable value, value_noise blends the four corners around
 * a point, and fractal_noise stacks those blends. Nothing is kept between calls, so the arguments
 * alone decide the result.
 */
#include "noise.h"

#include <cmath>

namespace assetgen {

float lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h =
      seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float value_noise(float x, float y, std::uint32_t seed) {
  // floor, not truncation, keeps cells continuous below zero: x = -0.25 lies in cell -1 with tx =
  // 0.75.
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = x - fx, ty = y - fy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  const float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float fractal_noise(float x, float y, std::uint32_t seed, int octaves) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += value_noise(x, y, seed + i * 101u) * weight;
    total += weight;
    x *= 2.0f;
    y *= 2.0f;
    weight *= 0.5f;
  }
  // Dividing by the weight sum (0.875 for three octaves) restores the range; octaves must be at
  // least 1.
  return sum / total;
}

}  // namespace assetgen
