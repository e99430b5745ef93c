// Player avatars, 256 x 256: round portraits of friendly cartoon characters on coloured backdrops.
#include <cmath>

#include "art.h"
#include "asset_names.h"
#include "paint.h"
#include "shapes.h"

namespace assetgen {

namespace {

constexpr float kMid = 128, kRadius = 124;

// The style picks more than hair: kCat also changes the ears, nose, brows and whiskers in
// draw_face, and kCap paints the cap in the hair colour.
enum class Hair { kShort, kLong, kCurly, kBun, kCap, kBald, kSidePart, kCat };

// The cast fills these by position, so the field order matters: the kBald row ends in false, true
// and gets a beard without glasses. Its hair colour still counts, for brows and beard.
struct Character {
  Rgba backdrop_light, backdrop_dark, skin, hair, shirt;
  Hair hair_style;
  bool glasses = false, beard = false;
};

constexpr Rgba kInk = hex(0x2b1d16);

void draw_backdrop(Canvas& c, const Character& who) {
  c.fill(Circle{kMid, kMid, kRadius},
         RadialPaint{kMid, 90, 170, {{0.0f, who.backdrop_light}, {1.0f, who.backdrop_dark}}});
  // Six steps of 1.05 radians come to 6.3, about a full turn, so the dots spread almost evenly
  // round an ellipse.
  for (int i = 0; i < 6; ++i) {  // soft bokeh dots
    const float a = i * 1.05f + 0.4f;
    c.fill(Circle{kMid + std::cos(a) * 88, kMid + std::sin(a) * 70 - 20, 10.0f + (i % 3) * 4}, hex(0xffffff, 0.08f));
  }
}

void draw_body(Canvas& c, const Character& who) {
  // The centre lies below the canvas bottom at 256, so only the upper curve, from y 182, shows as
  // shoulders.
  c.fill(Ellipse{kMid, 262, 96, 80},
         LinearPaint{0, 190, 0, 256, {{0.0f, shade(who.shirt, 1.1f)}, {1.0f, shade(who.shirt, 0.8f)}}});
  c.fill(RoundedRect{kMid, 180, 20, 22, 8}, shade(who.skin, 0.88f));  // neck
  c.fill(Arc{kMid, 182, 26, 3, kPi / 2, kPi * 0.35f}, hex(0xffffff, 0.5f));
}

void draw_back_hair(Canvas& c, const Character& who) {
  switch (who.hair_style) {
    case Hair::kLong:
      c.fill(RoundedRect{kMid, 150, 66, 76, 50}, who.hair);
      break;
    case Hair::kCurly:
      for (int i = 0; i < 11; ++i) {
        // Ten steps of 18 degrees pass over the top of the head, from (66, 118) through (128, 60)
        // to (190, 118), as y grows downward. The circles overlap into one mass.
        const float a = kPi + i * kPi / 10;
        c.fill(Circle{kMid + std::cos(a) * 62, 118 + std::sin(a) * 58, 22}, who.hair);
      }
      break;
    case Hair::kBun:
      c.fill(Circle{kMid, 46, 24}, who.hair);
      break;
    default:
      break;
  }
}

void draw_face(Canvas& c, const Character& who) {
  const float cy = 122;
  // Either kind of ear goes down before the head ellipse, which then hides its inner part.
  if (who.hair_style == Hair::kCat) {
    for (float side : {-1.0f, 1.0f}) {
      c.fill(Polygon{{{kMid + side * 30, 70}, {kMid + side * 62, 36}, {kMid + side * 64, 98}}}, who.skin);
      c.fill(Polygon{{{kMid + side * 38, 76}, {kMid + side * 58, 50}, {kMid + side * 58, 90}}}, hex(0xf5a3b0));
    }
  } else {
    for (float side : {-1.0f, 1.0f}) c.fill(Circle{kMid + side * 56, cy + 6, 13}, shade(who.skin, 0.95f));
  }
  c.fill(Ellipse{kMid, cy, 56, 60},
         RadialPaint{kMid - 10, cy - 20, 80, {{0.0f, shade(who.skin, 1.06f)}, {1.0f, shade(who.skin, 0.9f)}}});
  for (float side : {-1.0f, 1.0f}) {
    const float ex = kMid + side * 21, ey = cy + 2;
    c.fill(Ellipse{ex, ey, 7.5f, 9.5f}, kInk);
    c.fill(Circle{ex + 2.5f, ey - 3.5f, 2.6f}, hex(0xffffff));
    c.fill(Circle{kMid + side * 34, cy + 22, 10},
           RadialPaint{kMid + side * 34, cy + 22, 10, {{0.0f, hex(0xff7a8a, 0.5f)}, {1.0f, hex(0xff7a8a, 0.0f)}}});
    if (who.hair_style != Hair::kCat) c.fill(Arc{ex, ey - 6, 12, 2.4f, -kPi / 2, kPi * 0.22f}, shade(who.hair, 0.8f));
  }
  if (who.hair_style == Hair::kCat) {
    c.fill(Polygon{{{kMid - 7, cy + 14}, {kMid + 7, cy + 14}, {kMid, cy + 21}}}, hex(0xe0607a));
    for (float side : {-1.0f, 1.0f}) {
      // The pair fans outward: dy -4 runs from cy + 18 to cy + 8 and dy 4 from cy + 22 to cy + 24,
      // so the gap widens from 4 to 16 pixels.
      for (float dy : {-4.0f, 4.0f})
        c.fill(Capsule{{kMid + side * 30, cy + 20 + dy * 0.5f}, {kMid + side * 60, cy + 16 + dy * 2}, 1.2f},
               hex(0x5a3a20, 0.7f));
    }
  } else {
    c.fill(Ellipse{kMid, cy + 16, 5, 3.5f}, shade(who.skin, 0.82f));  // nose
  }
  if (who.beard) {
    // The rectangle cuts the beard off above cy + 22, while the ellipse carries it down to cy +
    // 74, 14 pixels below the chin.
    c.fill(Intersect{Ellipse{kMid, cy + 10, 58, 64}, RoundedRect{kMid, cy + 52, 60, 30, 6}}, who.hair);
    // A patch of skin keeps the smile, drawn later, from being lost in a dark beard.
    c.fill(Ellipse{kMid, cy + 34, 16, 7}, shade(who.skin, 0.95f));
  }
  c.fill(Arc{kMid, cy + 22, 16, 2.8f, kPi / 2, kPi * 0.3f}, kInk);  // smile
  if (who.glasses) {
    for (float side : {-1.0f, 1.0f}) c.fill(Ring{kMid + side * 21, cy + 2, 15, 2.6f}, hex(0x1d2430));
    c.fill(Capsule{{kMid - 6, cy}, {kMid + 6, cy}, 2.2f}, hex(0x1d2430));
  }
}

void draw_front_hair(Canvas& c, const Character& who) {
  const float cy = 122;
  // The rectangle ends at cy - 16, which sets the hairline above the eyes; the ellipse is 4 pixels
  // wider than the head on each side.
  const auto crown = Intersect{Ellipse{kMid, cy - 8, 60, 58}, RoundedRect{kMid, cy - 46, 62, 30, 4}};
  switch (who.hair_style) {
    case Hair::kShort:
    case Hair::kLong:
    case Hair::kBun:
      c.fill(crown, who.hair);
      c.fill(Intersect{crown, Ellipse{kMid + 20, cy - 50, 34, 14}}, shade(who.hair, 1.25f));
      break;
    case Hair::kCurly:
      // The middle curl sits highest, at cy - 50, and the outermost ones 12 pixels lower,
      // following the skull.
      for (int i = 0; i < 7; ++i) c.fill(Circle{kMid - 48 + i * 16, cy - 50 + std::fabs(i - 3.0f) * 4, 16}, who.hair);
      break;
    case Hair::kCap:
      c.fill(Intersect{Circle{kMid, cy - 14, 60}, RoundedRect{kMid, cy - 50, 64, 38, 4}}, who.hair);
      c.fill(Ellipse{kMid + 40, cy - 22, 40, 9}, shade(who.hair, 0.8f));
      c.fill(Circle{kMid, cy - 74, 6}, shade(who.hair, 1.3f));
      break;
    case Hair::kSidePart:
      c.fill(Union{crown, Ellipse{kMid - 26, cy - 40, 34, 22}}, who.hair);
      c.fill(Capsule{{kMid + 8, cy - 70}, {kMid + 14, cy - 46}, 2}, shade(who.hair, 0.7f));
      break;
    case Hair::kBald:
      c.fill(Ellipse{kMid - 18, cy - 40, 16, 9}, hex(0xffffff, 0.25f));
      break;
    case Hair::kCat:
      for (int i = -1; i <= 1; ++i)
        c.fill(Capsule{{kMid + i * 14, cy - 56}, {kMid + i * 12, cy - 38}, 3.5f}, shade(who.skin, 0.75f));
      break;
  }
}

}  // namespace

void draw_avatars(AssetSink& sink) {
  const Character cast[] = {
      {hex(0x7cc4ff), hex(0x2166c4), hex(0xf2c49b), hex(0x3b2414), hex(0xff8a3d), Hair::kShort},
      {hex(0xffa6c9), hex(0xc43c7c), hex(0xf6d2b4), hex(0xa8562a), hex(0x4fc3a1), Hair::kLong},
      {hex(0xffc870), hex(0xd9701c), hex(0x9a6440), hex(0x1d1410), hex(0x7a5cff), Hair::kCurly},
      {hex(0x9be59a), hex(0x2e9a4a), hex(0xe8b58c), hex(0x22160f), hex(0xff5d6c), Hair::kBun},
      {hex(0xff9a8a), hex(0xc8323a), hex(0xc98a5e), hex(0x2a5bd7), hex(0xffd23a), Hair::kCap},
      {hex(0xc6a4ff), hex(0x6a3cc4), hex(0xf0c8a0), hex(0x6b4a36), hex(0x3aa0e0), Hair::kBald, false, true},
      {hex(0x8ee8e0), hex(0x1b8f94), hex(0xf7d6bd), hex(0xe3b04a), hex(0x2d3e66), Hair::kSidePart, true},
      {hex(0xfff0a0), hex(0xe0a11c), hex(0xf29a48), hex(0xc86a24), hex(0x6ad0ff), Hair::kCat},
  };
  // One index serves both arrays, so a new character needs a file name too.
  static_assert(std::size(cast) == assets::kAvatars.size());
  for (std::size_t i = 0; i < std::size(cast); ++i) {
    Canvas c(256, 256);
    // Painted back to front: the body covers long hair at the shoulders, and the face must be down
    // before the fringe or cap.
    draw_backdrop(c, cast[i]);
    draw_back_hair(c, cast[i]);
    draw_body(c, cast[i]);
    draw_face(c, cast[i]);
    draw_front_hair(c, cast[i]);
    // Trims shoulders and hair outside the disc. The ring comes afterwards because it spans radii
    // 118.5 to 125.5, and a clip at 124 would shave its outer edge.
    c.clip_to(Circle{kMid, kMid, kRadius});
    c.fill(Ring{kMid, kMid, kRadius - 2, 3.5f}, hex(0xffffff, 0.95f));
    sink.save(assets::kAvatars[i], c);
  }
}

}  // namespace assetgen
