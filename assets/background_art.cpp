// One portrait backdrop per city, 1080 x 1920: a calm gradient with a faint motif of the place, dark enough at
// the edges to keep the board and the interface in front.
#include <cmath>

#include "art.h"
#include "asset_names.h"
#include "noise.h"
#include "paint.h"
#include "shapes.h"

namespace assetgen {

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

void vertical_gradient(Canvas& c, Rgba top, Rgba middle, Rgba bottom) {
  c.fill(Everywhere{kWidth, kHeight}, LinearPaint{0, 0, 0, kHeight, {{0.0f, top}, {0.55f, middle}, {1.0f, bottom}}});
}

// Delhi: saffron into deep maroon, with a lattice of jaali stars.
void delhi(Canvas& c) {
  vertical_gradient(c, hex(0xe0873a), hex(0xa8402a), hex(0x4e1420));
  for (int row = 0; row < 17; ++row) {
    for (int col = 0; col < 10; ++col) {
      const float x = col * 120.0f + (row % 2) * 60.0f, y = row * 120.0f;
      c.fill(Outline{star(x, y, 46, 22, 8, 0), 1.6f}, hex(0xffe0a8, 0.06f));
      c.fill(Circle{x, y, 6}, hex(0xffe0a8, 0.05f));
    }
  }
  c.fill(Ring{540, 0, 420, 2}, hex(0xffe7b0, 0.12f));
  c.fill(Ring{540, 0, 380, 1}, hex(0xffe7b0, 0.10f));
}

// Dubai: a pale golden sky over layered dunes.
void dubai(Canvas& c) {
  vertical_gradient(c, hex(0xfbe3b0), hex(0xe7b46a), hex(0xa8662e));
  c.fill(Circle{760, 520, 150},
         RadialPaint{760, 520, 150, {{0.0f, hex(0xfff6dc, 0.45f)}, {1.0f, hex(0xfff6dc, 0.0f)}}});
  const Rgba dunes[] = {hex(0xe3a45c, 0.55f), hex(0xcf8a45, 0.6f), hex(0xb56f33, 0.65f), hex(0x8f5225, 0.7f)};
  for (int layer = 0; layer < 4; ++layer) {
    const float base = 1100.0f + layer * 200.0f, amp = 60.0f - layer * 8.0f, phase = layer * 1.7f;
    struct Dune {
      float base, amp, phase;
      float distance(float x, float y) const {
        return base + amp * std::sin(x * 0.004f + phase) + amp * 0.5f * std::sin(x * 0.011f + phase * 2) - y;
      }
      Box bounds() const { return {0, static_cast<int>(base - 2 * amp) - 2, kWidth, kHeight}; }
    };
    c.fill(Dune{base, amp, phase}, dunes[layer]);
  }
}

// London: misty blue-grey with drifting fog.
void london(Canvas& c) {
  vertical_gradient(c, hex(0x8fa5b8), hex(0x5b7187), hex(0x26323f));
  c.fill(Everywhere{kWidth, kHeight}, [](float x, float y) {
    const float fog = fractal_noise(x * 0.0025f, y * 0.004f, 31, 4);
    return hex(0xe8f0f6, std::clamp((fog - 0.45f) * 0.5f, 0.0f, 0.2f));
  });
  // A faint skyline with a clock tower.
  float x = 0;
  for (int i = 0; x < kWidth; ++i) {
    const float w = 60 + lattice(i, 1, 32) * 110, h = 120 + lattice(i, 2, 32) * 200;
    c.fill(RoundedRect{x + w / 2, kHeight - h / 2, w / 2, h / 2, 2}, hex(0x1b2430, 0.3f));
    x += w;
  }
  c.fill(RoundedRect{780, kHeight - 290, 34, 290, 2}, hex(0x1b2430, 0.32f));
  c.fill(Polygon{{{746, kHeight - 580}, {780, kHeight - 700}, {814, kHeight - 580}}}, hex(0x1b2430, 0.32f));
  c.fill(Circle{780, kHeight - 530, 20}, hex(0xe8f0f6, 0.12f));
}

// Thailand: emerald and teal with soft lantern bokeh.
void thailand(Canvas& c) {
  vertical_gradient(c, hex(0x2aa59a), hex(0x0f6b62), hex(0x0a3a3a));
  for (int i = 0; i < 38; ++i) {
    const float x = lattice(i, 1, 41) * kWidth, y = lattice(i, 2, 41) * kHeight, r = 20 + lattice(i, 3, 41) * 60;
    const Rgba glow = i % 3 == 0 ? hex(0xffd27a) : hex(0xd6fff0);
    c.fill(Circle{x, y, r}, RadialPaint{x, y, r, {{0.0f, with_alpha(glow, 0.14f)}, {1.0f, with_alpha(glow, 0.02f)}}});
  }
}

// Sydney: harbour blue with rows of gentle waves.
void sydney(Canvas& c) {
  vertical_gradient(c, hex(0x6fd0f0), hex(0x1f86c4), hex(0x0d3f78));
  for (int row = 0; row < 24; ++row) {
    const float y0 = 60.0f + row * 80.0f;
    struct Wave {
      float y0;
      float distance(float x, float y) const { return std::fabs(y - (y0 + 12 * std::sin(x * 0.02f + y0))) - 1.5f; }
      Box bounds() const { return {0, static_cast<int>(y0) - 16, kWidth, static_cast<int>(y0) + 16}; }
    };
    c.fill(Wave{y0}, hex(0xffffff, 0.07f));
  }
}

// New York: a night sky over a faint skyline with a few lit windows.
void newyork(Canvas& c) {
  vertical_gradient(c, hex(0x1b1f4a), hex(0x2e2360), hex(0x120f26));
  for (int i = 0; i < 90; ++i) {
    c.fill(Circle{lattice(i, 5, 51) * kWidth, lattice(i, 6, 51) * 900, 1.0f + lattice(i, 7, 51) * 1.8f},
           hex(0xffffff, 0.35f));
  }
  float x = 0;
  for (int i = 0; x < kWidth; ++i) {
    const float w = 70 + lattice(i, 8, 52) * 90, h = 220 + lattice(i, 9, 52) * 520;
    c.fill(RoundedRect{x + w / 2, kHeight - h / 2, w / 2 - 3, h / 2, 2}, hex(0x0a0a1c, 0.75f));
    for (float wy = kHeight - h + 24; wy < kHeight - 20; wy += 36) {
      for (float wx = x + 16; wx < x + w - 16; wx += 24) {
        if (lattice(static_cast<int>(wx), static_cast<int>(wy), 53) < 0.22f) {
          c.fill(RoundedRect{wx, wy, 5, 8, 1}, hex(0xffd98a, 0.35f));
        }
      }
    }
    x += w;
  }
}

// Darkens toward the corners. A 4 x 4 ordered dither of under one colour step hides gradient banding and, being
// regular, still compresses well.
void finish(Canvas& c) {
  static constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const float dx = (x + 0.5f - kWidth / 2.0f) / kWidth, dy = (y + 0.5f - kHeight / 2.0f) / kHeight;
      const float light = 1.0f - 0.55f * (dx * dx + dy * dy);
      const float dither = (kBayer[y % 4][x % 4] / 16.0f - 0.47f) / 255.0f;
      Rgba& p = c.at(x, y);
      p = {p.r * light + dither, p.g * light + dither, p.b * light + dither, p.a};
    }
  }
}

}  // namespace

void draw_background(AssetSink& sink, int city) {
  static void (*const kCities[])(Canvas&) = {delhi, dubai, london, thailand, sydney, newyork};
  static_assert(std::size(kCities) == assets::kBackgrounds.size());
  Canvas c(kWidth, kHeight);
  kCities[city](c);
  finish(c);
  sink.save(assets::kBackgrounds[city], c);
}

}  // namespace assetgen
