#include "engine/core/random.h"

#include <random>

#include "engine/core/runtime.h"

namespace engine {
namespace {
// splitmix64 seeds xoshiro-style state; a plain 64-bit state is enough for a game.
uint64_t processState = 0x853c49e6748fea9bULL;

uint64_t& State() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->RandomState() : processState;
}
}  // namespace

// Multiplying by an odd constant modulo 2^64 gives different seeds different states.
void Random::Seed(uint64_t seed) { State() = seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL; }

uint64_t Random::SystemSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

uint64_t Random::ProcessState() { return processState; }

uint64_t Random::Next() {
  uint64_t z = (State() += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widening before subtracting avoids int overflow when the range spans most of the int values.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Rejection sampling keeps the distribution exactly uniform.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  // limit is a multiple of span; accepting draws at or above it would favour small remainders.
  do r = Next(); while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

// The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes both 0 and 1 reachable.
float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
