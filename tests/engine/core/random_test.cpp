/*
 * Checks the bounds of the integer range and that a seed fixes the sequence of draws.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Random, IntegerRangeExcludesItsUpperBoundAndReachesTheRest) {
  Random::Seed(7);
  std::set<int> seen;
  // With ten possible values, 2000 draws leave practically no chance of missing one, and the fixed
  // seed makes the outcome repeatable.
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(1000, 1010);
    ASSERT_GE(v, 1000);
    ASSERT_LT(v, 1010);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range answers its minimum";
  EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(Random, SameSeedSameSequence) {
  auto draw = [] {
    std::vector<float> v;
    for (int i = 0; i < 50; ++i) v.push_back(Random::Range(-1.0f, 1.0f));
    return v;
  };
  Random::Seed(42);
  auto a = draw();
  Random::Seed(42);
  // Seeding again must restart the sequence, so all 50 floats match exactly.
  EXPECT_EQ(a, draw());
}

}  // namespace
}  // namespace engine
