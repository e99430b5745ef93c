#include "engine/render/image_prefetch.h"

#include <gtest/gtest.h>

#include "engine/render/asset_folders.h"

namespace engine {
namespace {

class ImagePrefetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetFolders::Clear();
    AssetFolders::Add(CARROM_ASSET_DIR);
  }
  void TearDown() override { AssetFolders::Clear(); }
};

TEST_F(ImagePrefetchTest, HandsOverEachDecodedImageOnce) {
  ImagePrefetch prefetch;
  prefetch.Start({"board.png", "white.png", "no_such_picture.png", "board.png"});
  SDL_Surface* board = prefetch.Take("board.png");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->w, 1100);
  EXPECT_EQ(board->format->format, SDL_PIXELFORMAT_ARGB8888);
  SDL_FreeSurface(board);
  EXPECT_EQ(prefetch.Take("board.png"), nullptr);  // the next load is an ordinary one
  EXPECT_EQ(prefetch.Take("no_such_picture.png"), nullptr);
  EXPECT_EQ(prefetch.Take("aim_dot.png"), nullptr);  // never asked for
  // white.png is left for the destructor, which waits for its decode and frees it.
}

}  // namespace
}  // namespace engine
