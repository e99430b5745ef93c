#include "engine/render/sprite_layer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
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

// A window's renderer draws the 1080 x 1920 layout at its logical scale, letterboxed when the window's shape
// differs; a software renderer on a surface of the window's size with the same logical size does the same.
class ScaledSpriteLayerTest : public ::testing::TestWithParam<SDL_Point> {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, GetParam().x, GetParam().y, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface_);
    r_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(r_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_RenderSetLogicalSize(r_, 1080, 1920), 0);
    // Real art with soft edges, turned and translucent draws, at odd positions, so any difference would show.
    SpriteDraw board{Texture("board.png"), {-10, 410, 1100, 1100}};
    SpriteDraw piece{Texture("piece_white.png"), {501, 903, 47, 47}};
    piece.angle = 30;
    SpriteDraw shade{Texture("white.png"), {333, 777, 155, 155}, {255, 0, 0, 128}};
    SpriteDraw striker{Texture("striker_0.png"), {517, 1500, 63, 63}};
    draws_ = {board, piece, shade, striker};
  }
  void TearDown() override {
    layer_.Reset();
    for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
    if (r_) SDL_DestroyRenderer(r_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SDL_Texture* Texture(const char* name) {
    SDL_Surface* image = IMG_Load((std::string(CARROM_ASSET_DIR) + "/" + name).c_str());
    EXPECT_TRUE(image) << name;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, image);
    SDL_FreeSurface(image);
    textures_.push_back(t);
    return t;
  }
  std::vector<Uint8> Pixels() {
    SDL_RenderFlush(r_);
    const auto* p = static_cast<const Uint8*>(surface_->pixels);
    return {p, p + surface_->pitch * surface_->h};
  }
  // "" when equal, else how many pixels differ and where the first one is.
  std::string Difference(const std::vector<Uint8>& a, const std::vector<Uint8>& b) const {
    int count = 0, first = -1;
    for (size_t i = 0; i < a.size() && i < b.size(); i += 4)
      if (std::memcmp(&a[i], &b[i], 4) != 0 && count++ == 0) first = static_cast<int>(i / 4);
    if (count == 0 && a.size() == b.size()) return "";
    int w = surface_->pitch / 4;
    return std::to_string(count) + " pixels differ, the first at " + std::to_string(first % w) + "," +
           std::to_string(first / w);
  }
  // Over stale pixels, as a window's surface holds the last frame: the frame must paint every pixel.
  std::vector<Uint8> Direct() {
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 200, 0, 200));
    SDL_SetRenderDrawColor(r_, kClear.r, kClear.g, kClear.b, kClear.a);
    SDL_RenderClear(r_);
    for (const SpriteDraw& d : draws_) Issue(r_, d);
    return Pixels();
  }
  std::vector<Uint8> Layered(size_t expectCached) {
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 200, 0, 200));
    size_t cached = layer_.Begin(r_, draws_, draws_.size(), kClear, {});
    EXPECT_EQ(cached, expectCached);
    if (cached == 0) {
      SDL_SetRenderDrawColor(r_, kClear.r, kClear.g, kClear.b, kClear.a);
      SDL_RenderClear(r_);
    }
    for (size_t i = cached; i < draws_.size(); ++i) Issue(r_, draws_[i]);
    return Pixels();
  }
  static constexpr SDL_Color kClear{16, 12, 10, 255};
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* r_ = nullptr;
  std::vector<SDL_Texture*> textures_;
  std::vector<SpriteDraw> draws_;
  SpriteLayer layer_;
};

TEST_P(ScaledSpriteLayerTest, CachedFramesMatchTheDirectlyDrawnOneAndFollowANewDrawingArea) {
  std::vector<Uint8> direct = Direct();
  EXPECT_EQ(Difference(Layered(0), direct), "");              // nothing cached yet
  EXPECT_EQ(Difference(Layered(draws_.size()), direct), "");  // builds the layer
  EXPECT_EQ(Difference(Layered(draws_.size()), direct), "");  // only copies it

  // A resized window: another scale and other bars. The layer is drawn again for the new area.
  ASSERT_EQ(SDL_RenderSetLogicalSize(r_, 1200, 1920), 0);
  direct = Direct();
  EXPECT_EQ(Difference(Layered(0), direct), "");
  EXPECT_EQ(Difference(Layered(draws_.size()), direct), "");
}

// A texture freed and another made at its address look the same to a comparison of draws: the renderer tells the
// layer, which must then draw the new pixels. Here the texture keeps its address and gets other pixels.
TEST_P(ScaledSpriteLayerTest, ADrawOfAFreedTextureIsNeverTakenFromTheLayer) {
  Layered(0);
  Layered(draws_.size());
  SDL_Texture* reused = draws_[2].texture;
  int w = 0, h = 0;
  ASSERT_EQ(SDL_QueryTexture(reused, nullptr, nullptr, &w, &h), 0);
  std::vector<Uint32> green(static_cast<size_t>(w * h), 0xff00ff00);  // opaque green in either byte order
  ASSERT_EQ(SDL_UpdateTexture(reused, nullptr, green.data(), w * 4), 0);
  layer_.ForgetTexture(reused);
  std::vector<Uint8> direct = Direct();
  EXPECT_EQ(Difference(Layered(2), direct), "");  // the draws before it stay cached
  EXPECT_EQ(Difference(Layered(draws_.size()), direct), "");
}

// A draw that changes every few frames (a countdown's digits) would have the layer redrawn whole each time it
// changes; after such a change the layer stops short of it, and every frame still shows the right pixels.
TEST_P(ScaledSpriteLayerTest, ADrawThatKeepsChangingStaysOutOfTheLayer) {
  Layered(0);
  Layered(draws_.size());
  for (int frame = 0; frame < 40; ++frame) {
    if (frame % 5 == 0) draws_[2].tint.a = static_cast<Uint8>(draws_[2].tint.a == 128 ? 96 : 128);
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 200, 0, 200));
    size_t cached = layer_.Begin(r_, draws_, draws_.size(), kClear, {});
    EXPECT_EQ(cached, 2u) << "frame " << frame;
    for (size_t i = cached; i < draws_.size(); ++i) Issue(r_, draws_[i]);
    std::vector<Uint8> layered = Pixels();
    EXPECT_EQ(Difference(layered, Direct()), "") << "frame " << frame;
  }
}

// An opaque image over the whole layout (a panel's background) hides what was drawn before it: the layer does
// not draw that, and shows the same pixels, letterbox bars included.
TEST_P(ScaledSpriteLayerTest, WhatAnOpaquePanelCoversIsLeftOutWithTheSamePixels) {
  SpriteDraw panel{Texture("board.png"), {0, 0, 1080, 1920}};
  panel.blend = SDL_BLENDMODE_NONE;  // board.png is opaque
  draws_.insert(draws_.begin() + 2, panel);
  EXPECT_EQ(FirstShown(draws_, draws_.size(), 1080, 1920), 2u);
  std::vector<Uint8> direct = Direct();
  Layered(0);
  EXPECT_EQ(Difference(Layered(draws_.size()), direct), "");
  EXPECT_EQ(Difference(Layered(draws_.size()), direct), "");
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ScaledSpriteLayerTest,
                         ::testing::Values(SDL_Point{540, 960}, SDL_Point{600, 1000}, SDL_Point{1080, 1920},
                                           SDL_Point{700, 900}));

}  // namespace
}  // namespace engine
