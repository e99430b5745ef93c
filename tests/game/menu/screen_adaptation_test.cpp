// Screen adaptation: the layout a screen shape gets, the camera half-height and background size by aspect, and the
// backdrop of each city (or the gradient colours when the city is none of the six).
#include <gtest/gtest.h>

#include "assets/asset_names.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/ui/aspect_ration_handler.h"
#include "game/ui/background_color_handler.h"
#include "game/profile/level_manager.h"
#include "game/ui/stage.h"
#include "tests/engine/render/render_fixture.h"

namespace game {
namespace {

// One screen shape and what it must lead to: the pixel size goes into Screen::SetShape, and the
// layout size, camera half-height and background scale are compared with what is reported
// afterwards.
struct ShapeCase {
  const char* label;
  int pixelWidth, pixelHeight;
  int layoutWidth, layoutHeight;
  float halfHeight;
  engine::Vec2 background;
};

// In these rows the layout keeps the pixel aspect and is at least 1080 wide and 1920 high:
// 1536x2048 shrinks by 1920/2048 to 1440x1920, and 540x960 doubles to 1080x1920.
const ShapeCase kShapes[] = {
    {"NineBySixteen", 1080, 1920, 1080, 1920, 5, {10, 16}},
    {"OneByTwo", 1080, 2160, 1080, 2160, 5.6f, {9, 18}},
    {"NineByNineteenAndAHalf", 1080, 2340, 1080, 2340, 6, {10, 20}},
    {"ThreeByFour", 1536, 2048, 1440, 1920, 5, {12, 16}},
    {"SmallNineBySixteenWindow", 540, 960, 1080, 1920, 5, {10, 16}},
};

class ScreenShape : public ::testing::TestWithParam<ShapeCase> {
 protected:
  void SetUp() override { engine::Log::SetEcho(false); }
  // The screen shape is static state that outlives the test's runtime, so it goes back to the
  // reference size; otherwise the next test in the process would start with the last shape set
  // here.
  void TearDown() override { engine::Screen::Set(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight); }
};

TEST_P(ScreenShape, KeepsTheLayoutWholeAndShowsTheBoardAndBackgroundToFit) {
  const ShapeCase& c = GetParam();
  engine::Screen::SetShape(c.pixelWidth, c.pixelHeight);
  EXPECT_EQ(engine::Screen::width(), c.layoutWidth);
  EXPECT_EQ(engine::Screen::height(), c.layoutHeight);
  EXPECT_GE(engine::Screen::ReferenceX(), 0);
  EXPECT_GE(engine::Screen::ReferenceY(), 0);

  engine::Runtime rt;

  engine::Runtime::Scope current{rt};  // the test reads the scene and the managers between frames
  ui::Stage(rt);
  rt.Flush();
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->halfHeight, c.halfHeight);
  // Half-width is half-height times width over height, so a narrow screen needs a larger
  // half-height: at 1080x2340, 6 * 1080 / 2340 is about 2.77, just enough, where a half-height of
  // 5 would give 2.31.
  EXPECT_GE(camera->HalfWidth(), 2.75f) << "the board frame fits the width";
  engine::Object* backdrop = rt.Find("Backdrop");
  const engine::Vec3 scale = backdrop->transform.localScale;
  auto* handler = backdrop->GetComponent<BackgroundColorHandler>();
  EXPECT_EQ(BackgroundScaleFor(ScreenAspect()), c.background);
  // The stretched picture covers the whole view.
  EXPECT_GE(scale.x * handler->pictureSize.x, 2 * camera->HalfWidth());
  EXPECT_GE(scale.y * handler->pictureSize.y, 2 * camera->halfHeight);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShape, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(CityBackdrop, EachCityShowsItsPictureAndTintAndAnyOtherValueKeepsThePictureWithTheGradient) {
  engine::Log::SetEcho(false);
  // 0 to 5 are the six cities and 9 is none of them, which takes the else branch below. Each value
  // gets a fresh runtime, so no object carries over.
  for (int city : {0, 1, 2, 3, 4, 5, 9}) {
    engine::Runtime rt;
    engine::Runtime::Scope current{rt};  // the test reads the scene and the managers between frames
    auto* levels = rt.CreateObject("LevelManager")->AddComponent<LevelManager>();
    levels->city = static_cast<LevelManager::City>(city);
    // A sprite name of its own lets the last case tell a backdrop left as it was from one given a
    // city picture.
    ui::Stage(rt, {.backdropSprite = "plain.png"});
    rt.Flush();
    engine::Object* backdrop = rt.Find("Backdrop");
    auto* sprite = backdrop->GetComponent<engine::SpriteRenderer>();
    auto* handler = backdrop->GetComponent<BackgroundColorHandler>();
    // The order must follow the city numbers, since the same index picks from this array and from
    // kBackgrounds: city 2 is checked against the London tint.
    const engine::Color tints[] = {handler->colorADelhi,     handler->colorADubai,  handler->colorALondon,
                                   handler->colorAThailand, handler->colorASydney, handler->colorANewyork};
    if (city < 6) {
      EXPECT_EQ(sprite->sprite, assets::kBackgrounds[city]) << city;
      EXPECT_EQ(sprite->tint, tints[city]) << city;
    } else {
      EXPECT_EQ(sprite->sprite, "plain.png");
      EXPECT_EQ(sprite->tint, engine::Color::White());
    }
  }
}

// A city that is none of the six draws the gradient: colorA at the top of the screen into colorB at the bottom.
class GradientBackdrop : public engine::RenderFixture {};

TEST_F(GradientBackdrop, ANonCityDrawsColorAAtTheTopFadingIntoColorBAtTheBottom) {
  auto* levels = rt_.CreateObject("LevelManager")->AddComponent<LevelManager>();
  levels->city = static_cast<LevelManager::City>(9);
  ui::Stage(rt_, {.camera = false, .backdropSprite = assets::kBackgrounds[0]});
  rt_.Flush();
  const auto* handler = rt_.Find("Backdrop")->GetComponent<BackgroundColorHandler>();
  Shoot();
  auto near = [](engine::Pixel p, engine::Color c) {
    auto channel = [](int value, float wanted) { return std::abs(value - static_cast<int>(wanted * 255)) <= 12; };
    return channel(p.r, c.r) && channel(p.g, c.g) && channel(p.b, c.b);
  };
  const engine::Pixel top = At(540, 30), bottom = At(540, 1890), middle = At(540, 960);
  EXPECT_TRUE(near(top, handler->colorA)) << top.r << "," << top.g << "," << top.b;
  EXPECT_TRUE(near(bottom, handler->colorB)) << bottom.r << "," << bottom.g << "," << bottom.b;
  EXPECT_LT(middle.r, top.r);
  EXPECT_GT(middle.r, bottom.r);
}

}  // namespace
}  // namespace game
