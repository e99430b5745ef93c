/*
 * Carries out the colour arithmetic and pixel work behind Canvas: compositing, blurring and PNG
 * output. Pixels sit in one row-major vector with straight alpha, and both the fill template and
 * draw end in blend. Neither at nor blend checks coordinates, so callers have to stay on the
 * canvas: shapes go through clip first, and draw tests each target pixel. Only blur switches to
 * premultiplied colour, and it divides the alpha out again before returning.
 */
#include "canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

namespace assetgen {

Rgba mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba shade(Rgba c, float factor) {
  return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
          std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

Rgba with_alpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

// One spare pixel on each side leaves room for the soft edge: cx 64 and rx 58 give x from 5 up to,
// but not including, 123.
Box box_around(float cx, float cy, float rx, float ry) {
  return {static_cast<int>(std::floor(cx - rx)) - 1, static_cast<int>(std::floor(cy - ry)) - 1,
          static_cast<int>(std::ceil(cx + rx)) + 1, static_cast<int>(std::ceil(cy + ry)) + 1};
}

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Canvas::blend(int x, int y, Rgba c, float coverage) {
  const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
  // Also protects the divisions below, since oa is at least sa. Half-opaque white on opaque black
  // gives sa 0.5, da 0.5, oa 1 and a grey of 0.5.
  if (sa <= 0) return;
  Rgba& d = at(x, y);
  const float da = d.a * (1.0f - sa);
  const float oa = sa + da;
  d.r = (c.r * sa + d.r * da) / oa;
  d.g = (c.g * sa + d.g * da) / oa;
  d.b = (c.b * sa + d.b * da) / oa;
  d.a = oa;
}

void Canvas::draw(const Canvas& src, int dx, int dy, bool rotate180) {
  for (int y = 0; y < src.height(); ++y) {
    for (int x = 0; x < src.width(); ++x) {
      const int tx = rotate180 ? dx + src.width() - 1 - x : dx + x;
      const int ty = rotate180 ? dy + src.height() - 1 - y : dy + y;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      blend(tx, ty, src.at(x, y), 1.0f);
    }
  }
}

namespace {

// One box-blur pass along a line of `count` premultiplied pixels spaced `stride` apart.
void blur_line(std::vector<Rgba>& px, std::size_t first, std::size_t stride, int count, int radius,
               std::vector<Rgba>& scratch) {
  scratch.resize(count);
  // Copied first because px is overwritten while later windows still need the old values.
  for (int i = 0; i < count; ++i) scratch[i] = px[first + i * stride];
  Rgba sum{};
  auto add = [&](int i, float sign) {
    // Past either end the edge pixel repeats, so the window holds 2 * radius + 1 samples
    // everywhere.
    const Rgba& p = scratch[std::clamp(i, 0, count - 1)];
    sum.r += sign * p.r;
    sum.g += sign * p.g;
    sum.b += sign * p.b;
    sum.a += sign * p.a;
  };
  for (int i = -radius; i <= radius; ++i) add(i, 1);
  const float norm = 1.0f / (2 * radius + 1);
  for (int i = 0; i < count; ++i) {
    px[first + i * stride] = {sum.r * norm, sum.g * norm, sum.b * norm, sum.a * norm};
    add(i + radius + 1, 1);
    add(i - radius, -1);
  }
}

}  // namespace

void Canvas::blur(int radius) {
  // Weighting colour by alpha keeps the colour of transparent pixels from bleeding into visible
  // ones.
  for (Rgba& p : pixels_) p = {p.r * p.a, p.g * p.a, p.b * p.a, p.a};
  std::vector<Rgba> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height_; ++y)
      blur_line(pixels_, static_cast<std::size_t>(y) * width_, 1, width_, radius, scratch);
    for (int x = 0; x < width_; ++x) blur_line(pixels_, x, width_, height_, radius, scratch);
  }
  for (Rgba& p : pixels_) {
    if (p.a > 1e-6f) p = {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
  }
}

Box Canvas::clip(Box b) const {
  return {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width_), std::min(b.y1, height_)};
}

bool Canvas::save_png(const std::string& path) const {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  auto* row0 = static_cast<std::uint8_t*>(surface->pixels);
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (int y = 0; y < height_; ++y) {
    // Rows may be padded, so the step is the pitch, not 4 * width_.
    std::uint8_t* row = row0 + static_cast<std::size_t>(y) * surface->pitch;
    for (int x = 0; x < width_; ++x) {
      const Rgba& p = at(x, y);
      row[4 * x + 0] = byte(p.r);
      row[4 * x + 1] = byte(p.g);
      row[4 * x + 2] = byte(p.b);
      row[4 * x + 3] = byte(p.a);
    }
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace assetgen
