#pragma once
// A runtime that draws offscreen from the generated asset set, and reads back its screenshots.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/asset_folders.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

struct Pixel {
  int r, g, b, a;
};

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    AssetFolders::Clear();
    AssetFolders::Add(CARROM_ASSET_DIR);
    rt_.CreateObject("Main Camera")->AddComponent<Camera>();
    rt_.Flush();
    shot_ = std::filesystem::temp_directory_path() /
            ("carrom-shot-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove(shot_, ec);
    if (image_) SDL_FreeSurface(image_);
    AssetFolders::Clear();
  }

  // Draws the current state, writes the PNG and loads it back.
  void Shoot() {
    ASSERT_TRUE(rt_.Service<Renderer>().SaveScreenshot(shot_.string()));
    if (image_) SDL_FreeSurface(image_);
    SDL_Surface* loaded = IMG_Load(shot_.c_str());
    ASSERT_NE(loaded, nullptr);
    image_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image_, nullptr);
  }

  // A tinted square of white.png (16 x 16 pixels: 16 / 200 * scale board units), awakened at once.
  Object* Square(Vec2 at, float scale, Color tint, int order) {
    Object* o = rt_.CreateObject("Square");
    o->transform.localPosition = {at.x, at.y, 0};
    o->transform.localScale = {scale, scale, 1};
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = "white.png";
    s->tint = tint;
    s->order = order;
    rt_.Flush();
    return o;
  }

  Pixel At(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(image_->pixels) + y * image_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  Runtime rt_;
  Runtime::Scope current_{rt_};  // tests read Camera::main() between frames
  std::filesystem::path shot_;
  SDL_Surface* image_ = nullptr;
};

}  // namespace engine
