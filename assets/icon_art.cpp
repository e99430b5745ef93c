// Icons, 128 x 128: coloured currency and reward icons, and white glyphs with a soft shadow for buttons.
#include <cmath>

#include "art.h"
#include "asset_names.h"
#include "paint.h"
#include "shapes.h"

namespace assetgen {

namespace {

// Sets the canvas size only: the shapes below use fixed coordinates for 128 pixels and do not
// scale with it.
constexpr int kSize = 128;
constexpr Rgba kGoldLight = hex(0xfff0a0), kGold = hex(0xf5c031), kGoldDark = hex(0xb9780f);

Canvas coin() {
  Canvas c(kSize, kSize);
  c.fill(Circle{64, 67, 58}, hex(0x8a5a08));  // the coin's edge seen below its face
  // The face spans y 4 to 120, matching its gradient, and sits 5 pixels above the disc before it,
  // which leaves a crescent of edge visible at the bottom.
  c.fill(Circle{64, 62, 58}, LinearPaint{0, 4, 0, 120, {{0.0f, kGoldLight}, {0.5f, kGold}, {1.0f, kGoldDark}}});
  // Dark at the top and light at the bottom, the reverse of the face, so the centre looks sunken.
  // The next disc is 3 pixels smaller and leaves this one showing as a rim.
  c.fill(Circle{64, 62, 46}, LinearPaint{0, 16, 0, 108, {{0.0f, kGoldDark}, {1.0f, hex(0xffe27a)}}});
  c.fill(Circle{64, 62, 43}, LinearPaint{0, 19, 0, 105, {{0.0f, hex(0xffdb5c)}, {1.0f, kGold}}});
  const Polygon s = star(64, 63, 27, 11, 5);
  c.fill(Moved{s, 0, 2.5f}, with_alpha(kGoldDark, 0.9f));
  c.fill(s, LinearPaint{0, 36, 0, 90, {{0.0f, hex(0xfffbe6)}, {1.0f, hex(0xffd24a)}}});
  c.fill(Ellipse{44, 32, 18, 8}, hex(0xffffff, 0.35f));
  c.fill(Ring{64, 62, 57.5f, 1}, with_alpha(kGoldDark, 0.8f));
  return c;
}

Canvas gem() {
  Canvas c(kSize, kSize);
  // A brilliant-cut gem: crown facets on top, pavilion facets down to the point.
  const Vec2 tl{22, 44}, tr{106, 44}, bottom{64, 116}, cl{42, 18}, cr{86, 18}, mid{64, 44};
  c.fill(Moved{Polygon{{cl, cr, tr, bottom, tl}}, 0, 4}, hex(0x0a2a5a, 0.35f));
  // A solid base under the facets: where two facets meet, their half-covered edge pixels blend
  // with this blue instead of letting the background through.
  c.fill(Polygon{{cl, cr, tr, bottom, tl}}, hex(0x1aa3e8));
  c.fill(Polygon{{cl, {64, 18}, mid, tl}}, hex(0x8fe3ff));
  c.fill(Polygon{{{64, 18}, cr, tr, mid}}, hex(0x4cc6f6));
  c.fill(Polygon{{tl, mid, bottom}}, hex(0x1592db));
  c.fill(Polygon{{mid, tr, bottom}}, hex(0x0b6db8));
  // Laid over the inner halves of both lower facets, so it has to come after them.
  c.fill(Polygon{{{44, 44}, {84, 44}, bottom}}, hex(0x2bb4f0));
  c.fill(Polygon{{{50, 24}, {62, 24}, {56, 38}}}, hex(0xffffff, 0.75f));
  c.fill(Outline{Polygon{{cl, cr, tr, bottom, tl}}, 1.2f}, hex(0x06315c, 0.8f));
  return c;
}

Canvas trophy() {
  Canvas c(kSize, kSize);
  // Runs from left to right and is shared by the cup, stem and foot, so their bright band lines up
  // at about x 50.
  const LinearPaint gold{18, 0, 110, 0, {{0.0f, kGoldDark}, {0.35f, kGoldLight}, {0.6f, kGold}, {1.0f, kGoldDark}}};
  for (float side : {-1.0f, 1.0f}) {
    // Drawn before the cup, which then covers the inner parts of the handles. The centres fall at
    // x 30 and 98.
    c.fill(Arc{64 + side * 34, 40, 16, 5, side > 0 ? 0.0f : kPi, kPi * 0.55f}, kGoldDark);
  }
  // The rectangle cuts the circle flat at y 14 and leaves its round underside down to y 66; the
  // second rectangle adds a slightly wider lip. The stem starts at y 64 to overlap the bowl.
  const auto cup = Union{Intersect{Circle{64, 22, 44}, RoundedRect{64, 40, 36, 26, 4}}, RoundedRect{64, 24, 38, 8, 4}};
  c.fill(cup, gold);
  c.fill(Polygon{{{56, 64}, {72, 64}, {68, 88}, {60, 88}}}, gold);
  c.fill(RoundedRect{64, 94, 22, 8, 3}, gold);
  c.fill(RoundedRect{64, 108, 32, 9, 4}, LinearPaint{0, 99, 0, 117, {{0.0f, hex(0x8a4f22)}, {1.0f, hex(0x4d2a10)}}});
  c.fill(RoundedRect{64, 108, 14, 3, 1.5f}, kGoldLight);
  c.fill(star(64, 40, 13, 5.5f, 5), hex(0xfff8d8));
  c.fill(Outline{cup, 1.0f}, with_alpha(kGoldDark, 0.7f));
  return c;
}

Canvas big_star() {
  Canvas c(kSize, kSize);
  const Polygon s = star(64, 67, 60, 27, 5);
  c.fill(Moved{s, 0, 4}, hex(0x8a4f08, 0.5f));
  c.fill(s, LinearPaint{0, 8, 0, 120, {{0.0f, hex(0xfff3a0)}, {0.55f, hex(0xffc61e)}, {1.0f, hex(0xf08a0a)}}});
  const Polygon inner = star(64, 67, 40, 18, 5);
  // Fades from 0.9 to 0.3 opacity, so more of the orange star shows through towards the bottom.
  c.fill(inner, LinearPaint{0, 28, 0, 100, {{0.0f, hex(0xfffbe0, 0.9f)}, {1.0f, hex(0xffd84a, 0.3f)}}});
  c.fill(Outline{s, 1.3f}, hex(0xb0600a, 0.85f));
  return c;
}

// White glyphs sit on coloured buttons: a soft shadow beneath keeps them readable on light ones too.
template <class Shape>
Canvas glyph(const Shape& shape) {
  Canvas c(kSize, kSize);
  // Painted first and 4 pixels lower, so the white shape covers most of it and a dark rim is left
  // mainly below.
  c.fill(Moved{Grown{shape, 1.5f}, 0, 4}, hex(0x000000, 0.25f));
  c.fill(shape, hex(0xffffff));
  return c;
}

Canvas home() {
  const Polygon roof{{{64, 14}, {118, 62}, {104, 62}, {64, 28}, {24, 62}, {10, 62}}};
  // The walls peak at y 32, under the roof's inner edge at y 28, which leaves a thin slit between
  // them. The door reaches y 114, beyond the wall's foot at 112, so its opening cuts right through
  // the bottom.
  const auto house = Subtract{Union{Polygon{{{64, 32}, {100, 64}, {100, 112}, {28, 112}, {28, 64}}}, roof},
                              RoundedRect{64, 96, 11, 18, 3}};
  // The chimney is joined after the door is cut. Its lower part overlaps the roof, so no gap
  // shows.
  return glyph(Union{house, RoundedRect{92, 30, 6, 14, 1}});
}

Canvas share() {
  const Vec2 a{36, 64}, b{90, 34}, d{90, 94};
  // The strokes end at the circles' centres, so their ends are hidden inside the circles.
  return glyph(Union{Union{Circle{a.x, a.y, 15}, Union{Circle{b.x, b.y, 15}, Circle{d.x, d.y, 15}}},
                     Union{Capsule{a, b, 5}, Capsule{a, d, 5}}});
}

// The three strokes share the end (26, 64), where their round caps merge into the arrow's tip. The
// card back has a function of the same name; both live in unnamed namespaces, so they do not
// clash.
Canvas back() {
  return glyph(
      Union{Capsule{{26, 64}, {104, 64}, 8}, Union{Capsule{{26, 64}, {58, 32}, 8}, Capsule{{26, 64}, {58, 96}, 8}}});
}

Canvas sound() {
  const Polygon speaker{{{16, 48}, {38, 48}, {66, 22}, {66, 106}, {38, 80}, {16, 80}}};
  // Both waves share the centre (66, 64), on the speaker's front edge, so they stay evenly spaced.
  return glyph(Union{Grown{speaker, 2}, Union{Arc{66, 64, 20, 5, 0, kPi * 0.3f}, Arc{66, 64, 40, 5, 0, kPi * 0.3f}}});
}

Canvas chat() {
  // The tail's upper side lies inside the bubble, which ends at y 94, so the two join without a
  // seam.
  const auto bubble = Union{RoundedRect{64, 56, 50, 38, 22}, Polygon{{{34, 80}, {58, 90}, {26, 114}}}};
  const auto dots = Union{Circle{40, 56, 7}, Union{Circle{64, 56, 7}, Circle{88, 56, 7}}};
  return glyph(Subtract{bubble, dots});
}

Canvas settings() {
  // A gear: a toothed ring around a hole.
  Polygon teeth{{}};
  // The outline must consist of the points added by the loop alone.
  teeth.points.clear();
  for (int i = 0; i < 16; ++i) {
    // Sixteen steps of 22.5 degrees alternate between radius 56 and 42, which makes eight teeth.
    // Each step adds two points about 6.2 degrees to either side, giving flat tips and sloping
    // flanks.
    const float a = -kPi / 2 + kPi * 2 * static_cast<float>(i) / 16, r = i % 2 == 0 ? 56.0f : 42.0f;
    const float half = kPi / 16 * 0.55f;
    teeth.points.push_back({64 + r * std::cos(a - half), 64 + r * std::sin(a - half)});
    teeth.points.push_back({64 + r * std::cos(a + half), 64 + r * std::sin(a + half)});
  }
  // The disc of radius 44 reaches past the valleys at 42, so the gaps between the teeth have a
  // round floor.
  return glyph(Subtract{Union{teeth, Circle{64, 64, 44}}, Circle{64, 64, 18}});
}

Canvas store() {
  const auto bag = RoundedRect{64, 80, 42, 34, 8};
  // The arc's centre is level with the bag's top edge at y 46, so the half ring rises straight out
  // of it.
  const auto handle = Arc{64, 46, 22, 6, -kPi / 2, kPi * 0.5f};
  return glyph(Union{Subtract{bag, Circle{64, 80, 0}}, Union{handle, Capsule{{42, 46}, {42, 56}, 6}}});
}

Canvas friends() {
  // The shoulders are the top of a large circle, cut flat at y 114 by the rectangle. They begin at
  // y 74, 12 pixels below the head.
  const auto one = Union{Circle{46, 44, 18}, Intersect{Circle{46, 110, 36}, RoundedRect{46, 92, 40, 22, 4}}};
  const auto two = Union{Circle{86, 50, 16}, Intersect{Circle{86, 112, 32}, RoundedRect{86, 96, 36, 20, 4}}};
  return glyph(Union{one, two});
}

Canvas play() { return glyph(Grown{Polygon{{{44, 26}, {104, 64}, {44, 102}}}, 4}); }

Canvas vibrate() {
  // The screen is cut out slightly above the middle, leaving 10 pixels of body above it and 18
  // below.
  const auto phone = Subtract{RoundedRect{64, 64, 24, 44, 8}, RoundedRect{64, 60, 16, 30, 2}};
  // The outer strokes are half as long as the inner ones, 20 against 40, so the shaking seems to
  // fade outwards.
  const auto waves = Union{Union{Capsule{{22, 44}, {22, 84}, 5}, Capsule{{106, 44}, {106, 84}, 5}},
                           Union{Capsule{{8, 54}, {8, 74}, 4}, Capsule{{120, 54}, {120, 74}, 4}}};
  return glyph(Union{phone, waves});
}

Canvas close_x() { return glyph(Union{Capsule{{32, 32}, {96, 96}, 11}, Capsule{{96, 32}, {32, 96}, 11}}); }

Canvas clock() {
  // The hands start at the centre, one straight up and the other close to the four o'clock
  // direction.
  return glyph(Union{Ring{64, 64, 46, 8}, Union{Capsule{{64, 64}, {64, 34}, 6}, Capsule{{64, 64}, {86, 76}, 6}}});
}

Canvas globe() {
  const auto lines = Union{Union{Capsule{{20, 64}, {108, 64}, 4}, Capsule{{64, 20}, {64, 108}, 4}},
                           Union{Ellipse{64, 64, 22, 46}, Circle{0, 0, 0}}};
  return glyph(Union{Ring{64, 64, 46, 6}, Subtract{lines, Ellipse{64, 64, 17, 41}}});
}

Canvas heart() {
  // The lobes overlap between x 60 and 68, and the triangle fills the space below them down to the
  // tip at y 108.
  const auto lobes = Union{Circle{44, 50, 24}, Circle{84, 50, 24}};
  return glyph(Union{lobes, Polygon{{{22, 60}, {106, 60}, {64, 108}}}});
}

Canvas cards() {
  const auto back = RoundedRect{54, 62, 26, 38, 6}, front = RoundedRect{78, 68, 26, 38, 6};
  // Cutting a copy of the front card, grown by 5, out of the back one leaves a clear gap between
  // them; in plain white they would otherwise merge.
  return glyph(Union{Subtract{back, Grown{front, 5}}, Subtract{front, star(78, 68, 14, 6, 4, 0)}});
}

// A monitor on its stand: the computer opponent.
Canvas computer() {
  const auto screen = Subtract{RoundedRect{64, 52, 50, 36, 8}, RoundedRect{64, 52, 39, 25, 3}};
  const auto stand = Union{Polygon{{{56, 86}, {72, 86}, {77, 102}, {51, 102}}}, RoundedRect{64, 106, 30, 6, 3}};
  return glyph(Union{screen, stand});
}

Canvas school() {
  const Polygon cap{{{64, 24}, {118, 48}, {64, 72}, {10, 48}}};
  // The rectangle begins at y 66 and so keeps only the lower part of the ring, which hangs below
  // the cap.
  const auto brim = Intersect{Ring{64, 52, 34, 8}, RoundedRect{64, 84, 30, 18, 2}};
  return glyph(Union{Union{cap, brim}, Capsule{{110, 50}, {110, 84}, 4}});
}

}  // namespace

void draw_icons(AssetSink& sink) {
  sink.save(assets::kIconCoin, coin());
  sink.save(assets::kIconGem, gem());
  sink.save(assets::kIconTrophy, trophy());
  sink.save(assets::kIconStar, big_star());
  sink.save(assets::kIconHome, home());
  sink.save(assets::kIconShare, share());
  sink.save(assets::kIconBack, back());
  sink.save(assets::kIconSound, sound());
  sink.save(assets::kIconChat, chat());
  sink.save(assets::kIconSettings, settings());
  sink.save(assets::kIconStore, store());
  sink.save(assets::kIconFriends, friends());
  sink.save(assets::kIconPlay, play());
  sink.save(assets::kIconVibrate, vibrate());
  sink.save(assets::kIconClose, close_x());
  sink.save(assets::kIconClock, clock());
  sink.save(assets::kIconGlobe, globe());
  sink.save(assets::kIconHeart, heart());
  sink.save(assets::kIconCards, cards());
  sink.save(assets::kIconSchool, school());
  sink.save(assets::kIconComputer, computer());
}

}  // namespace assetgen
