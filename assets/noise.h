#pragma once
// Deterministic value noise: the same seed and position always give the same value, so the art is reproducible.
#include <cstdint>

namespace assetgen {

// A hash of an integer lattice point to [0, 1).
float lattice(int x, int y, std::uint32_t seed);
// Smoothly interpolated lattice noise in [0, 1); one unit of (x, y) is one lattice cell.
float value_noise(float x, float y, std::uint32_t seed);
// Sum of `octaves` layers of value noise, each twice the frequency and half the weight; result in [0, 1).
float fractal_noise(float x, float y, std::uint32_t seed, int octaves);

}  // namespace assetgen
