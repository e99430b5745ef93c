#include "engine/ui/radial_fill.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

float FanArea(const std::vector<Vec2>& fan) {
  float area = 0;
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    Vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
    area += std::fabs(a.x * b.y - a.y * b.x) / 2;
  }
  return area;
}

struct CoverageCase {
  float amount;
  float share;  // of a square's area
};

class RadialFillCoverage : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(RadialFillCoverage, CoversTheSweptShareOfASquare) {
  UiRect square{100, 200, 400, 400};
  EXPECT_NEAR(FanArea(RadialFillFan(square, GetParam().amount)) / (400 * 400), GetParam().share, 1e-4f);
}

// From the top, clockwise: the first eighth ends in the top right corner, and 0.3 runs 18 degrees past the
// right edge's middle.
INSTANTIATE_TEST_SUITE_P(Amounts, RadialFillCoverage,
                         ::testing::Values(CoverageCase{0, 0}, CoverageCase{-1, 0}, CoverageCase{0.125f, 0.125f},
                                           CoverageCase{0.25f, 0.25f},
                                           CoverageCase{0.3f, 0.25f + std::tan(18 * kDegToRad) / 8},
                                           CoverageCase{0.5f, 0.5f}, CoverageCase{0.875f, 0.875f},
                                           CoverageCase{1, 1}, CoverageCase{2, 1}));

TEST(RadialFill, FanStartsStraightUpAndTurnsClockwise) {
  UiRect r{0, 0, 200, 100};
  auto fan = RadialFillFan(r, 0.25f);
  ASSERT_GE(fan.size(), 3u);
  EXPECT_FLOAT_EQ(fan[0].x, 100);
  EXPECT_FLOAT_EQ(fan[0].y, 50);
  EXPECT_NEAR(fan[1].x, 100, 1e-3f);  // top middle
  EXPECT_NEAR(fan[1].y, 0, 1e-3f);
  EXPECT_NEAR(fan.back().x, 200, 1e-3f);  // a quarter turn ends at the middle of the right edge
  EXPECT_NEAR(fan.back().y, 50, 1e-3f);
}

using RadialFillDrawing = RenderFixture;

TEST_F(RadialFillDrawing, ShowsOnlyTheFilledSector) {
  Object* o = rt_.CreateObject("Loader");
  o->AddComponent<RectTransform>()->Place({0, 0}, {400, 400}, {200, 200});
  auto* image = o->AddComponent<Image>();
  image->color = Color::Hex(0xffffffff);
  image->filled = true;
  image->fillAmount = 0.3f;
  rt_.Flush();
  Shoot();
  // Centre (400, 400); 100 px out at a given angle from the top, clockwise.
  auto probe = [&](float degrees) {
    float a = degrees * kDegToRad;
    return At(static_cast<int>(400 + 100 * std::sin(a)), static_cast<int>(400 - 100 * std::cos(a)));
  };
  EXPECT_EQ(probe(10).r, 255);
  EXPECT_EQ(probe(60).r, 255);
  EXPECT_EQ(probe(100).r, 255);
  EXPECT_EQ(probe(120).r, 16);
  EXPECT_EQ(probe(200).r, 16);
  EXPECT_EQ(probe(-10).r, 16);
}

}  // namespace
}  // namespace engine
