#pragma once
// The size of the drawable area in pixels. Headless runs use the 1080 x 1920 portrait reference; a window sets
// its own size whenever it changes.
namespace engine {

struct Screen {
  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 1920;
  static int width();
  static int height();
  static void Set(int width, int height);
};

}  // namespace engine
