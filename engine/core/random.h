#pragma once
// The one seedable random source of the game. Its mapping from raw bits to ranges is our own, so a seed gives
// the same sequence with every standard library.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform integer in [min, maxExclusive); returns min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Uniform float in [min, max].
  static float Range(float min, float max);
  static float Value();  // [0, 1]

 private:
  static uint64_t Next();
};

}  // namespace engine
