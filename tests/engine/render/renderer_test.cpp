#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

// white.png at scale s covers 16 / 200 * s board units, 192 pixels per unit on screen.

void ExpectColor(Pixel p, int r, int g, int b) {
  EXPECT_NEAR(p.r, r, 2);
  EXPECT_NEAR(p.g, g, 2);
  EXPECT_NEAR(p.b, b, 2);
}

using RendererScreenshot = RenderFixture;

TEST_F(RendererScreenshot, DrawsSpritesByOrderThenTheUiOnTop) {
  // A red square at the board centre (1 unit = 192 px wide), a blue one drawn over its right half by a higher
  // order although created first, a hidden green one, and a UI panel in the top left corner.
  Square({0.5f, 0}, 12.5f, Color::Hex(0x0000ffff), 2);
  Square({0, 0}, 12.5f, Color::Hex(0xff0000ff), 1);
  Square({0, 2}, 12.5f, Color::Hex(0x00ff00ff), 3)->SetActive(false);
  Object* panel = rt_.CreateObject("Panel");
  panel->AddComponent<RectTransform>()->Place({0, 0}, {100, 50});
  panel->AddComponent<Image>()->color = Color::Hex(0xffff00ff);
  rt_.Flush();
  Shoot();
  ASSERT_EQ(image_->w, Screen::kReferenceWidth);
  ASSERT_EQ(image_->h, Screen::kReferenceHeight);
  ExpectColor(At(540 - 60, 960), 255, 0, 0);      // red, left of the blue square
  ExpectColor(At(540 + 60, 960), 0, 0, 255);      // blue covers red
  ExpectColor(At(540, 960 - 2 * 192), 16, 12, 10);  // the inactive green square is not drawn
  ExpectColor(At(10, 10), 255, 255, 0);           // UI over everything
  ExpectColor(At(10, 60), 16, 12, 10);
}

TEST_F(RendererScreenshot, TurnedCameraTurnsTheBoardNotTheUi) {
  Camera::main()->object()->transform.localRotation = 180;
  Square({0, 3}, 5, Color::Hex(0xff0000ff), 0);
  Object* panel = rt_.CreateObject("Panel");
  panel->AddComponent<RectTransform>()->Place({0, 0}, {100, 50});
  panel->AddComponent<Image>()->color = Color::Hex(0xffff00ff);
  rt_.Flush();
  Shoot();
  ExpectColor(At(540, 960 + 3 * 192), 255, 0, 0);  // board y = 3 is below the centre when turned
  ExpectColor(At(540, 960 - 3 * 192), 16, 12, 10);
  ExpectColor(At(10, 10), 255, 255, 0);
}

TEST_F(RendererScreenshot, MissingSpriteIsLoggedOnceAndDrawsNothing) {
  Object* o = rt_.CreateObject("Ghost");
  o->AddComponent<SpriteRenderer>()->sprite = "no_such_picture.png";
  rt_.Flush();
  Shoot();
  Shoot();
  ExpectColor(At(540, 960), 16, 12, 10);
  auto mentions = std::count_if(Log::Lines().begin(), Log::Lines().end(), [](const std::string& line) {
    return line.find("no_such_picture.png") != std::string::npos;
  });
  EXPECT_EQ(mentions, 1);
}

TEST_F(RendererScreenshot, HeadlessFramesDrawOnlyWhenAScreenshotIsDue) {
  Renderer& renderer = rt_.Service<Renderer>();
  rt_.Tick(1.0f / 60);
  rt_.Tick(1.0f / 60);
  EXPECT_EQ(renderer.drawnFrames(), 0);
  renderer.RequestScreenshot(shot_.string());
  rt_.Tick(1.0f / 60);
  EXPECT_EQ(renderer.drawnFrames(), 1);
  EXPECT_TRUE(std::filesystem::exists(shot_));
  rt_.Tick(1.0f / 60);
  EXPECT_EQ(renderer.drawnFrames(), 1);
}

}  // namespace
}  // namespace engine
