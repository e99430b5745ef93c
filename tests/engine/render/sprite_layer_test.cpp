#include "engine/render/sprite_layer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

// The layer is used from the second of two equal frames on; the first is drawn sprite by sprite.
class SpriteLayerTest : public RenderFixture {
 protected:
  std::vector<Uint8> Frame() {
    Shoot();
    const auto* p = static_cast<const Uint8*>(image_->pixels);
    return {p, p + image_->pitch * image_->h};
  }
  void ExpectColor(int x, int y, int r, int g, int b) {
    Pixel p = At(x, y);
    EXPECT_EQ(p.r, r) << x << "," << y;
    EXPECT_EQ(p.g, g) << x << "," << y;
    EXPECT_EQ(p.b, b) << x << "," << y;
  }
};

TEST_F(SpriteLayerTest, CachedFramesMatchTheDirectlyDrawnOneExactly) {
  // Real art with soft edges and translucent tints, so any difference in blending would show.
  Object* board = rt_.CreateObject("Board");
  board->AddComponent<SpriteRenderer>()->sprite = "board.png";
  Square({0, 0}, 20, Color{1, 0, 0, 0.5f}, 1);
  Object* piece = rt_.CreateObject("Piece");
  piece->transform.localPosition = {1, 1, 0};
  piece->transform.localRotation = 30;
  auto* s = piece->AddComponent<SpriteRenderer>();
  s->sprite = "piece_white.png";
  s->order = 2;
  rt_.Flush();
  std::vector<Uint8> direct = Frame();
  EXPECT_EQ(Frame(), direct);  // builds the layer
  EXPECT_EQ(Frame(), direct);  // only copies it
}

TEST_F(SpriteLayerTest, ChangedSpritesAreRedrawnWhereTheyAreNow) {
  // 16 px at scale 10 is 0.8 units, 154 px on screen.
  Object* red = Square({-1, 0}, 10, Color::Hex(0xff0000ff), 0);
  Object* blue = Square({1, 0}, 10, Color::Hex(0x0000ffff), 1);
  Frame();
  Frame();
  const int left = 540 - 192, right = 540 + 192, below = 960 + 2 * 192;

  blue->transform.localPosition = {1, -2, 0};  // a draw after the cached ones moves
  Frame();
  ExpectColor(left, 960, 255, 0, 0);
  ExpectColor(right, 960, 16, 12, 10);
  ExpectColor(right, below, 0, 0, 255);

  red->GetComponent<SpriteRenderer>()->tint = Color::Hex(0x00ff00ff);  // a cached draw changes
  Frame();
  ExpectColor(left, 960, 0, 255, 0);
  Frame();
  ExpectColor(left, 960, 0, 255, 0);

  red->SetActive(false);  // and goes
  Frame();
  ExpectColor(left, 960, 16, 12, 10);
  ExpectColor(right, below, 0, 0, 255);
}

}  // namespace
}  // namespace engine
