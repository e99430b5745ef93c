// Aiming and placement controls: the aim dot, the pull-strength ring and the striker slider.
#include <cmath>

#include "art.h"
#include "asset_names.h"
#include "paint.h"
#include "shapes.h"

namespace assetgen {

namespace {

// White on a dark rim: the white reads on dark wood and the rim on pale wood, so a dot stands out on every
// board tint.
void aim_dot(AssetSink& sink) {
  Canvas c(24, 24);
  c.fill(Circle{12, 12, 11.5f}, RadialPaint{12, 12, 11.5f, {{0.75f, hex(0x1a0f08, 0.9f)}, {1.0f, hex(0x1a0f08, 0.0f)}}});
  c.fill(Circle{12, 12, 7.5f}, hex(0xffffff));
  sink.save(assets::kAimDot, c);
}

// A ring of ticks the game scales with the pull; white strokes laid on dark ones, for the same reason as the dots.
void power_indicator(AssetSink& sink) {
  Canvas c(300, 300);
  const float m = 150;
  c.fill(Ring{m, m, 138, 10},
         RadialPaint{
             m, m, 150, {{0.85f, hex(0xffffff, 0.0f)}, {0.92f, hex(0xffffff, 0.28f)}, {1.0f, hex(0xffffff, 0.0f)}}});
  c.fill(Ring{m, m, 138, 5.0f}, hex(0x1a0f08, 0.8f));
  c.fill(Ring{m, m, 138, 2.4f}, hex(0xffffff, 0.95f));
  c.fill(Ring{m, m, 124, 2.6f}, hex(0x1a0f08, 0.55f));
  c.fill(Ring{m, m, 124, 1.2f}, hex(0xffffff, 0.7f));
  for (int i = 0; i < 36; ++i) {
    const float a = i * 2 * kPi / 36, inner = i % 3 == 0 ? 112.0f : 117.0f;
    const Capsule tick{
        {m + std::cos(a) * inner, m + std::sin(a) * inner}, {m + std::cos(a) * 124, m + std::sin(a) * 124}, 1.5f};
    c.fill(Capsule{tick.a, tick.b, 3.0f}, hex(0x1a0f08, 0.6f));
    c.fill(tick, hex(0xffffff, 0.9f));
  }
  sink.save(assets::kPowerIndicator, c);
}

void slider_knob(AssetSink& sink) {
  Canvas c(120, 120);
  const float m = 60;
  c.fill(Circle{m, m + 3, 56}, RadialPaint{m, m + 3, 58, {{0.8f, hex(0x000000, 0.45f)}, {1.0f, hex(0x000000, 0.0f)}}});
  c.fill(Circle{m, m, 54},
         LinearPaint{m, 6, m, 114, {{0.0f, hex(0xfff1b8)}, {0.5f, hex(0xf0b93a)}, {1.0f, hex(0xb27514)}}});
  c.fill(Circle{m, m, 44}, LinearPaint{m, 16, m, 104, {{0.0f, hex(0xc88a1c)}, {1.0f, hex(0xffe08a)}}});
  for (float dx : {-12.0f, 0.0f, 12.0f}) {
    c.fill(Capsule{{m + dx, m - 16}, {m + dx, m + 16}, 3.0f}, hex(0x7a4a08, 0.55f));
    c.fill(Capsule{{m + dx + 1.2f, m - 15}, {m + dx + 1.2f, m + 17}, 1.2f}, hex(0xffffff, 0.45f));
  }
  c.fill(Ring{m, m, 54, 1.2f}, hex(0x5a3604, 0.8f));
  sink.save(assets::kSliderKnob, c);
}

void slider_track(AssetSink& sink) {
  Canvas c(900, 60);
  const RoundedRect bar{450, 30, 446, 26, 26};
  c.fill(Moved{bar, 0, 2}, hex(0xffffff, 0.18f));
  c.fill(bar, LinearPaint{0, 4, 0, 56, {{0.0f, hex(0x1a0d05)}, {0.5f, hex(0x3a2413)}, {1.0f, hex(0x4e321c)}}});
  c.fill(Grown{bar, -7}, LinearPaint{0, 11, 0, 49, {{0.0f, hex(0x000000, 0.45f)}, {1.0f, hex(0x000000, 0.1f)}}});
  for (int i = 1; i < 10; ++i) c.fill(Circle{45.0f + i * 81.0f, 30, 3}, hex(0xf3d9aa, 0.35f));
  c.fill(Outline{bar, 1.0f}, hex(0x000000, 0.6f));
  sink.save(assets::kSliderTrack, c);
}

}  // namespace

void draw_controls(AssetSink& sink) {
  aim_dot(sink);
  power_indicator(sink);
  slider_knob(sink);
  slider_track(sink);
}

}  // namespace assetgen
