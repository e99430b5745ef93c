// Interface pieces: glossy buttons, the panel, toggles, the turn-timer ring, the queen slot and a white square.
#include <cmath>

#include "art.h"
#include "asset_names.h"
#include "paint.h"
#include "shapes.h"

namespace assetgen {

namespace {

// A raised pill-like button: a darker lip below, a vertical gradient body and a gloss band on its upper half.
Canvas button(Rgba light, Rgba dark) {
  Canvas c(400, 120);
  const RoundedRect body{200, 54, 194, 50, 40};
  c.fill(Moved{body, 0, 9}, hex(0x000000, 0.25f));
  c.fill(Moved{body, 0, 7}, shade(dark, 0.72f));
  c.fill(body, LinearPaint{0, 4, 0, 104, {{0.0f, light}, {1.0f, dark}}});
  c.fill(Intersect{Grown{body, -6}, RoundedRect{200, 30, 190, 26, 20}},
         LinearPaint{0, 8, 0, 56, {{0.0f, hex(0xffffff, 0.45f)}, {1.0f, hex(0xffffff, 0.04f)}}});
  c.fill(Outline{Grown{body, -1.5f}, 1.2f}, hex(0xffffff, 0.35f));
  c.fill(Outline{Moved{body, 0, 3.5f}, 1.0f}, with_alpha(shade(dark, 0.5f), 0.5f));
  return c;
}

// Opaque: whatever the board or the HUD shows underneath must not read through a panel's text.
void panel(AssetSink& sink) {
  Canvas c(800, 600);
  const RoundedRect body{400, 300, 396, 296, 40};
  c.fill(body, LinearPaint{0, 0, 0, 600, {{0.0f, hex(0x22344a)}, {1.0f, hex(0x0f1a28)}}});
  c.fill(Grown{body, -3}, LinearPaint{0, 0, 0, 140, {{0.0f, hex(0xffffff, 0.08f)}, {1.0f, hex(0xffffff, 0.0f)}}});
  c.fill(Outline{Grown{body, -2}, 2.0f}, hex(0xdfeaff, 0.55f));
  c.fill(Outline{Grown{body, -8}, 0.8f}, hex(0xffffff, 0.12f));
  sink.save(assets::kPanel, c);
}

void toggle(AssetSink& sink, std::string_view name, bool on) {
  Canvas c(160, 80);
  const RoundedRect track{80, 40, 76, 36, 36};
  if (on) {
    c.fill(track, LinearPaint{0, 4, 0, 76, {{0.0f, hex(0x2fa84a)}, {1.0f, hex(0x5fdc78)}}});
  } else {
    c.fill(track, LinearPaint{0, 4, 0, 76, {{0.0f, hex(0x5a626e)}, {1.0f, hex(0x8a94a2)}}});
  }
  c.fill(Grown{track, -1}, LinearPaint{0, 4, 0, 30, {{0.0f, hex(0x000000, 0.25f)}, {1.0f, hex(0x000000, 0.0f)}}});
  c.fill(Outline{track, 1.0f}, hex(0x000000, 0.35f));
  const float kx = on ? 120.0f : 40.0f;
  c.fill(Circle{kx, 43, 31}, RadialPaint{kx, 43, 33, {{0.8f, hex(0x000000, 0.35f)}, {1.0f, hex(0x000000, 0.0f)}}});
  c.fill(Circle{kx, 40, 30}, LinearPaint{0, 10, 0, 70, {{0.0f, hex(0xffffff)}, {1.0f, hex(0xdfe4ea)}}});
  c.fill(Ring{kx, 40, 29.5f, 0.6f}, hex(0x000000, 0.2f));
  sink.save(name, c);
}

Canvas round_button(Rgba light, Rgba dark) {
  Canvas c(160, 160);
  c.fill(Circle{80, 86, 72}, hex(0x000000, 0.25f));
  c.fill(Circle{80, 83, 72}, shade(dark, 0.72f));
  c.fill(Circle{80, 78, 72}, LinearPaint{0, 6, 0, 150, {{0.0f, light}, {1.0f, dark}}});
  c.fill(Intersect{Circle{80, 78, 64}, Ellipse{80, 44, 56, 30}},
         LinearPaint{0, 14, 0, 74, {{0.0f, hex(0xffffff, 0.5f)}, {1.0f, hex(0xffffff, 0.04f)}}});
  c.fill(Ring{80, 78, 70.5f, 1.2f}, hex(0xffffff, 0.35f));
  return c;
}

Canvas selector_ring() {
  Canvas c(200, 200);
  c.fill(Ring{100, 100, 90, 8}, LinearPaint{0, 4, 0, 196, {{0.0f, hex(0xfff0a0)}, {0.5f, hex(0xf5c031)},
                                                         {1.0f, hex(0xb9780f)}}});
  c.fill(Ring{100, 100, 81, 1.2f}, hex(0xffffff, 0.5f));
  return c;
}

Canvas badge() {
  Canvas c(200, 80);
  const RoundedRect body{100, 38, 94, 32, 32};
  c.fill(Moved{body, 0, 4}, hex(0x000000, 0.3f));
  c.fill(body, LinearPaint{0, 6, 0, 70, {{0.0f, hex(0xff6a5a)}, {1.0f, hex(0xc3202c)}}});
  c.fill(Intersect{Grown{body, -4}, RoundedRect{100, 24, 90, 16, 16}}, hex(0xffffff, 0.25f));
  c.fill(Outline{body, 1.5f}, hex(0xffffff, 0.8f));
  return c;
}

Canvas card() {
  Canvas c(400, 560);
  const RoundedRect body{200, 280, 192, 272, 36};
  c.fill(Moved{body, 0, 6}, hex(0x000000, 0.3f));
  c.fill(body, LinearPaint{0, 0, 0, 560, {{0.0f, hex(0xfff6e4)}, {1.0f, hex(0xf0d9b0)}}});
  c.fill(Grown{body, -10}, LinearPaint{0, 0, 0, 560, {{0.0f, hex(0xfffaf0)}, {1.0f, hex(0xf6e2bf)}}});
  c.fill(Outline{Grown{body, -10}, 1.5f}, hex(0xc99a55, 0.7f));
  c.fill(Outline{body, 2.0f}, hex(0x8a5a22, 0.8f));
  return c;
}

}  // namespace

void draw_ui(AssetSink& sink) {
  sink.save(assets::kButtonGreen, button(hex(0x7ee86a), hex(0x1f9a3a)));
  sink.save(assets::kButtonBlue, button(hex(0x6cc4ff), hex(0x1a63cf)));
  sink.save(assets::kButtonRed, button(hex(0xff7a6a), hex(0xc3202c)));
  sink.save(assets::kButtonGrey, button(hex(0xe2e6ec), hex(0x7f8896)));
  sink.save(assets::kButtonGold, button(hex(0xffe27a), hex(0xd08a10)));
  sink.save(assets::kButtonRound, round_button(hex(0xffb347), hex(0xd0561a)));
  sink.save(assets::kSelectorRing, selector_ring());
  sink.save(assets::kBadge, badge());
  sink.save(assets::kCard, card());
  panel(sink);
  toggle(sink, assets::kToggleOn, true);
  toggle(sink, assets::kToggleOff, false);

  Canvas loader(200, 200);  // white so the game tints it; the radial fill reveals part of it
  loader.fill(Ring{100, 100, 88, 10}, hex(0xffffff));
  sink.save(assets::kLoaderRing, loader);

  Canvas slot(100, 100);
  slot.fill(Circle{50, 50, 44}, RadialPaint{50, 50, 44, {{0.0f, hex(0x000000, 0.45f)}, {1.0f, hex(0x000000, 0.2f)}}});
  slot.fill(Ring{50, 50, 44, 3}, hex(0xffffff, 0.85f));
  slot.fill(Ring{50, 50, 38, 1}, hex(0xffffff, 0.3f));
  sink.save(assets::kQueenSlot, slot);

  sink.save(assets::kWhite, Canvas(16, 16, hex(0xffffff)));
  Canvas ramp(16, 256);
  ramp.fill(RoundedRect{8, 128, 8, 128, 0}, LinearPaint{0, 0, 0, 256, {{0.0f, hex(0xffffff)}, {1.0f, hex(0xffffff, 0)}}});
  sink.save(assets::kGradientRamp, ramp);
}

}  // namespace assetgen
