// The aim must read on the board: wherever a dot or the power ring lies on the playing surface, either its
// white or its dark rim stands out from the wood by a contrast ratio of at least 3:1.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/image_file.h"

namespace game {
namespace {

struct Rgb {
  float r, g, b;
};

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Rgb c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
float Contrast(Rgb a, Rgb b) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

class Picture {
 public:
  explicit Picture(const std::string& name)
      : surface_(engine::DecodeImage(std::string(CARROM_ASSET_DIR) + "/" + name)) {}
  ~Picture() { SDL_FreeSurface(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  explicit operator bool() const { return surface_ != nullptr; }
  int w() const { return surface_->w; }
  int h() const { return surface_->h; }
  // The pixel's colour and alpha, 0..1.
  Rgb At(int x, int y, float* alpha = nullptr) const {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    uint8_t r, g, b, a;
    SDL_GetRGBA(p, surface_->format, &r, &g, &b, &a);
    if (alpha) *alpha = a / 255.0f;
    return {r / 255.0f, g / 255.0f, b / 255.0f};
  }

 private:
  SDL_Surface* surface_;
};

Rgb Over(Rgb top, float alpha, Rgb under) {
  return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
          top.b * alpha + under.b * (1 - alpha)};
}

// The lightest and the darkest wood of the playing surface (the middle 80% of the board picture, markings
// included).
std::pair<Rgb, Rgb> WoodExtremes(const Picture& board) {
  Rgb light{0, 0, 0}, dark{1, 1, 1};
  for (int y = board.h() / 10; y < board.h() * 9 / 10; y += 3)
    for (int x = board.w() / 10; x < board.w() * 9 / 10; x += 3) {
      Rgb c = board.At(x, y);
      if (Luminance(c) > Luminance(light)) light = c;
      if (Luminance(c) < Luminance(dark)) dark = c;
    }
  return {light, dark};
}

// The sprite's most opaque light pixel and most opaque dark pixel, the two tones it shows.
std::pair<std::pair<Rgb, float>, std::pair<Rgb, float>> Tones(const Picture& sprite) {
  std::pair<Rgb, float> light{{0, 0, 0}, 0}, dark{{1, 1, 1}, 0};
  for (int y = 0; y < sprite.h(); ++y)
    for (int x = 0; x < sprite.w(); ++x) {
      float a = 0;
      Rgb c = sprite.At(x, y, &a);
      if (Luminance(c) > 0.5f && a > light.second) light = {c, a};
      if (Luminance(c) < 0.1f && a > dark.second) dark = {c, a};
    }
  return {light, dark};
}

class AimContrastTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { IMG_Init(IMG_INIT_PNG); }
};

TEST_P(AimContrastTest, ReadsOnTheLightestAndTheDarkestWood) {
  Picture board("board.png"), sprite(GetParam());
  ASSERT_TRUE(board && sprite);
  auto [lightWood, darkWood] = WoodExtremes(board);
  auto [white, rim] = Tones(sprite);
  for (Rgb wood : {lightWood, darkWood}) {
    float best = std::max(Contrast(Over(white.first, white.second, wood), wood),
                          Contrast(Over(rim.first, rim.second, wood), wood));
    EXPECT_GE(best, 3.0f) << GetParam() << " on wood of luminance " << Luminance(wood);
  }
}

INSTANTIATE_TEST_SUITE_P(Sprites, AimContrastTest, ::testing::Values("aim_dot.png", "power_indicator.png"));

}  // namespace
}  // namespace game
