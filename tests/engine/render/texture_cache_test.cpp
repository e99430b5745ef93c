#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/asset_folders.h"

namespace engine {
namespace {

// The software renderer, where large images are kept pre-scaled; board.png is 1100 x 1100.
class PrescaledImages : public ::testing::Test {
 protected:
  static constexpr int64_t kBoard = int64_t{4} * 1100 * 1100;
  static int64_t Bytes(int side) { return int64_t{4} * side * side; }
  void SetUp() override {
    AssetFolders::Clear();
    AssetFolders::Add(CARROM_ASSET_DIR);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 800, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(renderer_);
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    AssetFolders::Clear();
  }
  // The pixels of an image drawn 1:1 at its size.
  std::vector<Uint8> Drawn(const TextureInfo& info) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect at{0, 0, info.width, info.height};
    SDL_RenderCopy(renderer_, info.texture, nullptr, &at);
    SDL_RenderFlush(renderer_);
    const auto* p = static_cast<const Uint8*>(surface_->pixels);
    return {p, p + surface_->pitch * surface_->h};
  }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(PrescaledImages, TheDecodedFileStaysOnlyWhileNewSizesAreMadeAndPassedSizesGo) {
  TextureCache cache(renderer_);
  std::vector<Uint8> first = Drawn(cache.Sized("board.png", 500, 500));
  EXPECT_EQ(cache.PixelBytes(), kBoard + kBoard + Bytes(500));  // the texture, the file, the size
  cache.EndFrame();
  EXPECT_EQ(cache.PixelBytes(), kBoard + kBoard + Bytes(500));  // a size was made: more may follow
  cache.Sized("board.png", 500, 500);
  cache.EndFrame();
  EXPECT_EQ(cache.PixelBytes(), kBoard + Bytes(500));  // settled: the file goes

  // Growing through many sizes, as a panel that pops up: the file is read again, only the size in use stays.
  for (int side = 510; side <= 700; side += 10) {
    const TextureInfo& grown = cache.Sized("board.png", side, side);
    ASSERT_TRUE(grown.texture);
    EXPECT_EQ(grown.width, side);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.PixelBytes(), kBoard + kBoard + Bytes(700));
  cache.Sized("board.png", 700, 700);
  cache.EndFrame();
  EXPECT_EQ(cache.PixelBytes(), kBoard + Bytes(700));

  // A size made from the file read again is the same image as one made from the first decode.
  const TextureInfo& again = cache.Sized("board.png", 500, 500);
  EXPECT_EQ(Drawn(again), first);
}

TEST_F(PrescaledImages, SizesDrawnEveryFrameAreKept) {
  TextureCache cache(renderer_);
  for (int frame = 0; frame < 3; ++frame) {
    cache.Sized("board.png", 400, 400);
    cache.Sized("board.png", 300, 300);  // the same image drawn twice, at two sizes
    cache.EndFrame();
  }
  EXPECT_EQ(cache.PixelBytes(), kBoard + Bytes(400) + Bytes(300));
}

// A large opaque image drawn tinted (the menu's backdrop) comes with the colour in its pixels, the very pixels the
// renderer's tinted copy of the plain image makes, at its own size and pre-scaled.
TEST_F(PrescaledImages, ATintedOpaqueImageComesWithTheColourInTheSamePixels) {
  TextureCache cache(renderer_);
  const TextureInfo& native = cache.Get("background_delhi.png");
  ASSERT_TRUE(native.opaque);
  for (auto [w, h] : {std::pair{native.width, native.height}, std::pair{700, 900}}) {
    const TextureInfo plain = cache.Sized("background_delhi.png", w, h);  // a copy: the cache's entries move
    SDL_SetTextureColorMod(plain.texture, 200, 150, 90);
    std::vector<Uint8> copied = Drawn(plain);
    SDL_SetTextureColorMod(plain.texture, 255, 255, 255);
    SDL_Color tint{200, 150, 90, 255};
    const TextureInfo& tinted = cache.SizedTinted("background_delhi.png", w, h, tint);
    EXPECT_NE(tinted.texture, plain.texture);
    EXPECT_EQ(tint.r + tint.g + tint.b, 3 * 255) << "the colour is in the pixels";
    EXPECT_TRUE(Drawn(tinted) == copied) << w << " x " << h;
  }
}

}  // namespace
}  // namespace engine
