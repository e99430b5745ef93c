// The board: a maple playing surface in a dark rosewood frame, with the markings of a tournament board.
#include <cmath>

#include "art.h"
#include "asset_names.h"
#include "noise.h"
#include "paint.h"
#include "shapes.h"

namespace assetgen {

namespace {

constexpr int kSize = 1100;  // 5.5 board units
constexpr float kUnit = assets::kPixelsPerBoardUnit;
constexpr float kHalfSurface = 2.45f, kHalfBoard = 2.75f;
constexpr float kPocketCentre = 2.30f, kPocketRadius = 0.147f;
constexpr float kBaseLine = 1.741f, kBaseGap = 0.105f, kBaseHalfLength = 1.556f;

constexpr Rgba kInk = hex(0x2a160b, 0.9f);
constexpr Rgba kRed = hex(0xb8232a);
constexpr float kInkHalfWidth = 1.7f;

float len(float units) { return units * kUnit; }

// Board units (y up, origin at the centre) to pixels.
Vec2 to_pixels(float x, float y) { return {kSize / 2.0f + x * kUnit, kSize / 2.0f - y * kUnit}; }

// A point given along a side (u) and outward from the centre (v), for side 0..3 turned by quarter turns.
Vec2 on_side(int side, float u, float v) {
  float x = u, y = -v;
  for (int i = 0; i < side; ++i) {
    const float t = x;
    x = -y;
    y = t;
  }
  return to_pixels(x, y);
}

Rgba maple(float x, float y) {
  const float warp = fractal_noise(x * 0.004f, y * 0.012f, 11, 3) * 36.0f;
  const float streaks = fractal_noise(x * 0.0025f, (y + warp) * 0.30f, 12, 3);
  const float figure =
      0.5f + 0.5f * std::sin((y + warp * 1.6f) * 0.032f + fractal_noise(x * 0.0015f, y * 0.005f, 13, 2) * 7.0f);
  const float blotch = fractal_noise(x * 0.005f, y * 0.005f, 14, 3);
  const float t = 0.12f + 0.28f * figure * figure + 0.40f * streaks + 0.30f * (blotch - 0.5f);
  return mix(hex(0xf3d9aa), hex(0xcf9f63), std::clamp(t, 0.0f, 1.0f));
}

// Rosewood whose grain runs along each rail; the rails meet in mitres at the corners.
Rgba rosewood(float x, float y) {
  const float dx = x - kSize / 2.0f, dy = y - kSize / 2.0f;
  const bool side_rail = std::fabs(dx) > std::fabs(dy);
  const float along = side_rail ? dy : dx, across = side_rail ? dx : dy;
  const std::uint32_t seed = side_rail ? (dx > 0 ? 21 : 22) : (dy > 0 ? 23 : 24);
  const float warp = fractal_noise(along * 0.006f, across * 0.02f, seed, 3) * 10.0f;
  const float lines = 0.5f + 0.5f * std::sin((across + warp) * 0.55f);
  const float streaks = fractal_noise(along * 0.004f, (across + warp) * 0.35f, seed + 7, 3);
  const float t = 0.25f * lines + 0.55f * streaks + 0.2f * fractal_noise(along * 0.01f, across * 0.01f, seed + 9, 2);
  return mix(hex(0x7a3b1c), hex(0x2e1307), std::clamp(t, 0.0f, 1.0f));
}

void draw_frame(Canvas& c) {
  const RoundedRect outer{kSize / 2.0f, kSize / 2.0f, len(kHalfBoard), len(kHalfBoard), len(0.26f)};
  const RoundedRect surface{kSize / 2.0f, kSize / 2.0f, len(kHalfSurface), len(kHalfSurface), 2.0f};
  c.fill(Subtract{outer, Grown{surface, -4.0f}}, rosewood);  // the surface covers the rest
  // A rounded rail profile: dark where it meets the surface, brightest a third of the way out, darker at the rim.
  const float rail = len(kHalfBoard - kHalfSurface);
  c.modulate(outer, [&](float x, float y) {
    const float t = std::clamp(-outer.distance(x, y) / rail, 0.0f, 1.0f);  // 0 at the rim, 1 at the surface
    const float crown = std::sin(kPi * std::pow(1 - t, 0.8f));
    return 0.78f + 0.42f * crown + (t > 0.93f ? -0.25f : 0.0f);
  });
  c.fill(Outline{outer, 1.2f}, hex(0x1a0a03, 0.8f));
  for (int sx : {-1, 1}) {
    for (int sy : {-1, 1}) {
      const Vec2 inner = to_pixels(sx * kHalfSurface, sy * kHalfSurface);
      const Vec2 corner = to_pixels(sx * (kHalfBoard - 0.09f), sy * (kHalfBoard - 0.09f));
      c.fill(Capsule{inner, corner, 0.7f}, hex(0x140802, 0.55f));
    }
  }
}

void draw_surface(Canvas& c) {
  const RoundedRect surface{kSize / 2.0f, kSize / 2.0f, len(kHalfSurface), len(kHalfSurface), 2.0f};
  c.fill(surface, maple);
  // The frame stands above the surface and shades its edge.
  c.modulate(surface, [&](float x, float y) {
    const float inside = -surface.distance(x, y);
    return 1.0f - 0.45f * std::exp(-inside / 5.0f) - 0.12f * std::exp(-inside / 30.0f);
  });
}

void draw_base_lines(Canvas& c, int side) {
  // The line nearer the frame is drawn a little heavier, as on tournament boards.
  const float outer_line = kInkHalfWidth * 1.5f;
  c.fill(Capsule{on_side(side, -kBaseHalfLength, kBaseLine - kBaseGap),
                 on_side(side, kBaseHalfLength, kBaseLine - kBaseGap), kInkHalfWidth},
         kInk);
  c.fill(Capsule{on_side(side, -kBaseHalfLength, kBaseLine + kBaseGap),
                 on_side(side, kBaseHalfLength, kBaseLine + kBaseGap), outer_line},
         kInk);
  for (float u : {-kBaseHalfLength, kBaseHalfLength}) {
    const Vec2 p = on_side(side, u, kBaseLine);
    const float r = len(kBaseGap);
    c.fill(Circle{p.x, p.y, r}, maple);
    c.fill(Circle{p.x, p.y, r * 0.78f},
           RadialPaint{p.x - r * 0.3f, p.y - r * 0.3f, r, {{0.0f, shade(kRed, 1.15f)}, {1.0f, shade(kRed, 0.85f)}}});
    c.fill(Ring{p.x, p.y, r - kInkHalfWidth, kInkHalfWidth}, kInk);
  }
}

// A foul line: from its base near the centre circle, with a small arc there, to a head pointing at the pocket.
void draw_arrow(Canvas& c, float sx, float sy) {
  auto along = [&](float from_centre) {
    const float d = from_centre / std::sqrt(2.0f);
    return to_pixels(sx * d, sy * d);
  };
  constexpr float kHeadLength = 0.17f;
  const float tip = std::sqrt(2.0f) * kPocketCentre - 0.35f, base = 1.15f;
  const Vec2 head = along(tip), neck = along(tip - kHeadLength), start = along(base);
  c.fill(Capsule{start, neck, kInkHalfWidth}, kInk);
  const float ux = (head.x - neck.x) / len(kHeadLength), uy = (head.y - neck.y) / len(kHeadLength);
  const float w = len(0.07f);
  const Vec2 notch{neck.x + ux * len(0.04f), neck.y + uy * len(0.04f)};
  c.fill(Polygon{{head, {neck.x - uy * w, neck.y + ux * w}, notch, {neck.x + uy * w, neck.y - ux * w}}}, kInk);
  // The arc bows toward the centre through the base of the line.
  const float arc_r = len(0.13f);
  c.fill(Arc{start.x + ux * arc_r, start.y + uy * arc_r, arc_r, kInkHalfWidth, std::atan2(-uy, -ux), kPi * 0.36f},
         kInk);
}

void draw_centre(Canvas& c) {
  const Vec2 o = to_pixels(0, 0);
  c.fill(Ring{o.x, o.y, len(0.55f), kInkHalfWidth}, kInk);
  c.fill(Ring{o.x, o.y, len(0.49f), 1.0f}, with_alpha(kRed, 0.85f));
  const Polygon rays = star(o.x, o.y, len(0.46f), len(0.17f), 8, -kPi / 2);
  c.fill(rays, with_alpha(kRed, 0.22f));
  c.fill(Outline{rays, 1.0f}, with_alpha(kRed, 0.9f));
  c.fill(Circle{o.x, o.y, len(0.105f)}, kRed);
  c.fill(Ring{o.x, o.y, len(0.105f) - kInkHalfWidth, kInkHalfWidth}, kInk);
}

void draw_pockets(Canvas& c) {
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) {
      const Vec2 p = to_pixels(sx * kPocketCentre, sy * kPocketCentre);
      const float r = len(kPocketRadius);
      c.fill(Circle{p.x, p.y, r + 6},
             RadialPaint{p.x, p.y, r + 6, {{0.8f, hex(0x1c0f06, 0.5f)}, {1.0f, hex(0x1c0f06, 0.0f)}}});
      c.fill(Circle{p.x, p.y, r},
             RadialPaint{
                 p.x - 4, p.y - 4, r * 1.2f, {{0.0f, hex(0x000000)}, {0.7f, hex(0x0b0704)}, {1.0f, hex(0x24170e)}}});
      c.fill(Arc{p.x, p.y, r - 1.5f, 1.2f, kPi * 0.25f, kPi * 0.35f}, hex(0xffffff, 0.12f));
    }
  }
}

}  // namespace

void draw_board(AssetSink& sink) {
  Canvas c(kSize, kSize);
  draw_frame(c);
  draw_surface(c);
  for (int side = 0; side < 4; ++side) draw_base_lines(c, side);
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) draw_arrow(c, sx, sy);
  }
  draw_centre(c);
  draw_pockets(c);
  // A faint lacquer sheen across the whole board.
  c.fill(RoundedRect{kSize / 2.0f, kSize / 2.0f, kSize / 2.0f, kSize / 2.0f, len(0.26f)},
         LinearPaint{0,
                     0,
                     kSize,
                     kSize,
                     {{0.0f, hex(0xffffff, 0.0f)}, {0.35f, hex(0xffffff, 0.07f)}, {0.6f, hex(0xffffff, 0.0f)}}});
  sink.save(assets::kBoard, c);
}

void draw_board_shadow(AssetSink& sink) {
  constexpr int kMargin = 60;
  Canvas c(kSize + 2 * kMargin, kSize + 2 * kMargin);
  const float mid = c.width() / 2.0f;
  c.fill(RoundedRect{mid, mid, kSize / 2.0f - 6, kSize / 2.0f - 6, len(0.3f)}, hex(0x000000, 0.7f));
  c.blur(18);
  sink.save(assets::kBoardShadow, c);
}

}  // namespace assetgen
