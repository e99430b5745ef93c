#pragma once
// An RGBA image in floating point (straight alpha, 0..1) that the generator paints on. Shapes are filled with
// anti-aliased edges from their signed distance in pixels (negative inside); a paint is either one colour or a
// function of the pixel position. Pixel centres sit at (x + 0.5, y + 0.5).
#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace assetgen {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB with the given opacity.
constexpr Rgba hex(std::uint32_t rgb, float a = 1.0f) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}
Rgba mix(Rgba a, Rgba b, float t);
Rgba shade(Rgba c, float factor);  // scales the colour channels, keeps alpha
Rgba with_alpha(Rgba c, float a);

// A pixel rectangle, half-open: [x0, x1) x [y0, y1).
struct Box {
  int x0, y0, x1, y1;
};
Box box_around(float cx, float cy, float rx, float ry);

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  Rgba& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Rgba& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // Source-over compositing of colour c covering the given share of pixel (x, y).
  void blend(int x, int y, Rgba c, float coverage);

  // Fills `shape` (anything with distance(x, y) and bounds()) with `paint`.
  template <class Shape, class Paint>
  void fill(const Shape& shape, const Paint& paint) {
    for_each_covered(shape, [&](int x, int y, float px, float py, float coverage) {
      if constexpr (std::is_same_v<Paint, Rgba>) {
        blend(x, y, paint, coverage);
      } else {
        blend(x, y, paint(px, py), coverage);
      }
    });
  }

  // Multiplies colour channels by factor(x, y) where the shape covers the pixel (light and shadow passes).
  template <class Shape, class Factor>
  void modulate(const Shape& shape, const Factor& factor) {
    for_each_covered(shape, [&](int x, int y, float px, float py, float coverage) {
      const float f = 1.0f + (factor(px, py) - 1.0f) * coverage;
      Rgba& p = at(x, y);
      p.r = std::clamp(p.r * f, 0.0f, 1.0f);
      p.g = std::clamp(p.g * f, 0.0f, 1.0f);
      p.b = std::clamp(p.b * f, 0.0f, 1.0f);
    });
  }

  // Keeps only what the shape covers: alpha is scaled by the shape's coverage, everything outside is cleared.
  template <class Shape>
  void clip_to(const Shape& shape) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) at(x, y).a *= std::clamp(0.5f - shape.distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
    }
  }

  // Composites `src` with its top-left corner at (dx, dy); rotated by 180 degrees about its own centre if asked.
  void draw(const Canvas& src, int dx, int dy, bool rotate180 = false);

  // Three box-blur passes of the given radius (close to a Gaussian), on all channels.
  void blur(int radius);

  Box clip(Box b) const;
  bool save_png(const std::string& path) const;

 private:
  // Calls f(x, y, centre x, centre y, coverage) for each pixel of the shape's box that it covers at all.
  template <class Shape, class F>
  void for_each_covered(const Shape& shape, const F& f) {
    const Box b = clip(shape.bounds());
    for (int y = b.y0; y < b.y1; ++y) {
      for (int x = b.x0; x < b.x1; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float coverage = std::min(1.0f, 0.5f - shape.distance(px, py));
        if (coverage > 0) f(x, y, px, py, coverage);
      }
    }
  }

  int width_, height_;
  std::vector<Rgba> pixels_;
};

}  // namespace assetgen
