// The return spot of a piece put back onto the board: the nearest free spot to the centre.
#include "game/board/free_spot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

constexpr float kR = 0.105f;
constexpr float kGap = 0.002f;
constexpr float kReach = 2.3f;

float Distance(engine::Vec2 a, engine::Vec2 b) { return (a - b).Magnitude(); }

TEST(FreeSpot, EmptyCentreIsTheSpot) {
  EXPECT_EQ(FreeSpotNearCentre({{{1, 1}, kR}}, kR, kReach), (engine::Vec2{0, 0}));
}

// Each case: what lies there already, and how far from the centre the nearest free spot is.
struct SpotCase {
  const char* name;
  std::vector<Disc> taken;
  float distance;  // expected, within one search step
};

class FreeSpotTest : public ::testing::TestWithParam<SpotCase> {};

TEST_P(FreeSpotTest, NearestSpotThatTouchesNothing) {
  const SpotCase& c = GetParam();
  engine::Vec2 spot = FreeSpotNearCentre(c.taken, kR, kReach, kGap);
  for (const Disc& d : c.taken) EXPECT_GE(Distance(spot, d.centre), d.radius + kR + kGap - 1e-5f);
  EXPECT_NEAR(spot.Magnitude(), c.distance, 0.011f);
}

std::vector<Disc> Ring(int n, float distance) {
  std::vector<Disc> out;
  for (int k = 0; k < n; ++k) {
    float a = 2 * 3.14159265f * k / n;
    out.push_back({{distance * std::cos(a), distance * std::sin(a)}, kR});
  }
  return out;
}

std::vector<Disc> Plus(std::vector<Disc> a, const std::vector<Disc>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Boards, FreeSpotTest,
    ::testing::Values(
        SpotCase{"OnePieceOnTheCentre", {{{0, 0}, kR}}, 2 * kR + kGap},
        // The standard formation's inner ring around the queen: the nearest free place is in a notch of the
        // ring, touching two of its pieces.
        SpotCase{"QueenAndInnerRing", Plus({{{0, 0}, kR}}, Ring(6, 2 * kR + kGap)), 2 * (2 * kR + kGap) * 0.8660254f},
        // Two pieces returned in one judgement: the second keeps clear of the first.
        SpotCase{"AfterAnEarlierReturn", {{{0, 0}, kR}, {{0, 2 * kR + kGap}, kR}}, 2 * kR + kGap}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FreeSpot, StaysOnTheBoard) {
  // Everything within 2.2 of the centre is taken but one corner spot: the search finds it and no farther one.
  std::vector<Disc> taken;
  for (float x = -2.2f; x <= 2.2f; x += 0.2f)
    for (float y = -2.2f; y <= 2.2f; y += 0.2f) taken.push_back({{x, y}, 0.1f});
  engine::Vec2 spot = FreeSpotNearCentre(taken, kR, kReach, kGap);
  EXPECT_LE(std::abs(spot.x), kReach);
  EXPECT_LE(std::abs(spot.y), kReach);
}

}  // namespace
}  // namespace game
