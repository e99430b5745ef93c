#pragma once
// The seedable random source of the game. Each runtime has its own (two devices in one process draw apart);
// these calls use the current runtime's, or the process source when none is current. A runtime starts from the
// process source's state, so Seed before creating a runtime, or inside its frame. Its mapping from raw bits to
// ranges is our own, so a seed gives the same sequence with every standard library.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // A seed no earlier launch is likely to have had, from the system's entropy source.
  static uint64_t SystemSeed();
  // Uniform integer in [min, maxExclusive); returns min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Uniform float in [min, max].
  static float Range(float min, float max);
  static float Value();  // [0, 1]
  static uint64_t ProcessState();

 private:
  static uint64_t Next();
};

}  // namespace engine
