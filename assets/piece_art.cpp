// Carrom men, the queen and the striker designs.
#include <cmath>

#include "art.h"
#include "asset_names.h"
#include "disc_painter.h"
#include "paint.h"
#include "shapes.h"

namespace assetgen {

namespace {

constexpr int kPieceSize = 94;     // radius 0.2333 units
constexpr int kStrikerSize = 137;  // radius 0.3425 units

Canvas piece(const DiscStyle& style) {
  Canvas c(kPieceSize, kPieceSize);
  paint_disc_face(c, style);
  finish_disc(c);
  return c;
}

constexpr Rgba kGold = hex(0xe8b83a);

// Each design draws its decoration on a painted face; the centre is (m, m) and the face radius r.
void striker_classic(Canvas&, float, float) {}

void striker_star(Canvas& c, float m, float r) {
  c.fill(Ring{m, m, r * 0.62f, r * 0.035f}, hex(0xffffff, 0.9f));
  const Polygon s = star(m, m, r * 0.5f, r * 0.21f, 5);
  // The shadow goes down first, shifted 1 pixel right and 1.5 down, so the star covers all but its
  // offset edge.
  c.fill(Moved{s, 1.0f, 1.5f}, hex(0x0a1f4a, 0.35f));
  c.fill(s, LinearPaint{m, m - r * 0.5f, m, m + r * 0.5f, {{0.0f, hex(0xffffff)}, {1.0f, hex(0xd8e6ff)}}});
}

void striker_royal(Canvas& c, float m, float r) {
  for (float g : {0.7f, 0.58f}) c.fill(Ring{m, m, r * g, r * 0.03f}, kGold);
  // The paint is centred 3 pixels up and left of the circle, which moves the highlight off the
  // middle.
  c.fill(Circle{m, m, r * 0.2f}, RadialPaint{m - 3, m - 3, r * 0.22f, {{0.0f, hex(0xfff0b0)}, {1.0f, kGold}}});
  for (int i = 0; i < 8; ++i) {
    const float a = i * kPi / 4;
    // The eight dots span 0.34r to 0.44r, clear of the centre disc (up to 0.2r) and the inner ring
    // (from 0.55r).
    c.fill(Circle{m + std::cos(a) * r * 0.39f, m + std::sin(a) * r * 0.39f, r * 0.05f}, kGold);
  }
}

void striker_target(Canvas& c, float m, float r) {
  for (int i = 0; i < 4; ++i) {
    // Largest first, because each smaller disc must land on top of the last to leave a band: the
    // radii are 0.68r, 0.51r, 0.34r and 0.17r.
    c.fill(Circle{m, m, r * (0.68f - i * 0.17f)}, i % 2 == 0 ? hex(0x0d4d2b, 0.85f) : hex(0x9be3b0, 0.9f));
  }
}

void striker_gold_star(Canvas& c, float m, float r) {
  c.fill(Ring{m, m, r * 0.7f, r * 0.02f}, kGold);
  const Polygon s = star(m, m, r * 0.62f, r * 0.26f, 8);
  c.fill(s, RadialPaint{m, m, r * 0.62f, {{0.0f, hex(0xfff3c0)}, {0.6f, kGold}, {1.0f, hex(0xa87a18)}}});
  c.fill(Circle{m, m, r * 0.14f}, hex(0x1a1612));
}

void striker_pinwheel(Canvas& c, float m, float r) {
  // Stepping by 2 fills every other 45 degree sector, giving four blades with equal gaps.
  for (int i = 0; i < 8; i += 2) {
    // At 2r the wedge's straight far edge is still about 1.85r from the centre, so the 0.8r circle
    // alone shapes the blade's outer end.
    const float a0 = i * kPi / 4, a1 = (i + 1) * kPi / 4, reach = r * 2;
    const Polygon wedge{{{m, m},
                         {m + std::cos(a0) * reach, m + std::sin(a0) * reach},
                         {m + std::cos(a1) * reach, m + std::sin(a1) * reach}}};
    c.fill(Intersect{Circle{m, m, r * 0.8f}, wedge}, hex(0xe7c6ff, 0.55f));
  }
  c.fill(Circle{m, m, r * 0.16f}, hex(0xffffff, 0.9f));
}

void striker_sunburst(Canvas& c, float m, float r) {
  for (int i = 0; i < 12; ++i) {
    // w is 6 degrees, half the width of a ray's base; with rays 30 degrees apart, 18 degrees stay
    // open between bases.
    const float a = i * kPi / 6, w = kPi / 30;
    c.fill(Polygon{{{m + std::cos(a - w) * r * 0.3f, m + std::sin(a - w) * r * 0.3f},
                    {m + std::cos(a) * r * 0.76f, m + std::sin(a) * r * 0.76f},
                    {m + std::cos(a + w) * r * 0.3f, m + std::sin(a + w) * r * 0.3f}}},
           hex(0xfff1a8, 0.95f));
  }
  // The rays start near 0.3r and this disc ends at 0.27r, so a thin line of the face shows between
  // them.
  c.fill(Circle{m, m, r * 0.27f}, RadialPaint{m - 3, m - 3, r * 0.3f, {{0.0f, hex(0xfffbe0)}, {1.0f, hex(0xffc93a)}}});
}

void striker_mosaic(Canvas& c, float m, float r) {
  for (int i = 0; i < 12; ++i) {
    const float a = i * kPi / 6;
    c.fill(Circle{m + std::cos(a) * r * 0.64f, m + std::sin(a) * r * 0.64f, r * 0.065f}, hex(0xffffff, 0.92f));
  }
  for (int i = 0; i < 6; ++i) {
    const float a = i * kPi / 3;
    // Neighbouring centres are 0.22r apart but the radii add up to 0.28r, so the petals overlap,
    // and their partial alpha makes the overlaps denser.
    c.fill(Ellipse{m + std::cos(a) * r * 0.22f, m + std::sin(a) * r * 0.22f, r * 0.14f, r * 0.14f},
           hex(0xfff4d6, 0.85f));
  }
  // Painted last to cover the petals' inner ends, which reach in to 0.08r.
  c.fill(Circle{m, m, r * 0.12f}, hex(0xf2a23a));
}

struct StrikerDesign {
  DiscStyle face;
  void (*decorate)(Canvas&, float, float);
};

}  // namespace

void draw_pieces(AssetSink& sink) {
  sink.save(assets::kPieceWhite, piece({hex(0xfbf0d4), hex(0xd5bd8c), {0.7f, 0.42f}}));
  sink.save(assets::kPieceBlack, piece({hex(0x4a413c), hex(0x151110), {0.7f, 0.42f}}));
  sink.save(assets::kPieceQueen, piece({hex(0xf0454c), hex(0x9a0f18), {0.7f, 0.42f}}));
}

void draw_strikers(AssetSink& sink) {
  // Row i is saved under assets::kStrikers[i], so the rows must keep the order of that list.
  const StrikerDesign designs[] = {
      {{hex(0xfffaf0), hex(0xd9d2c2), {0.72f, 0.5f, 0.22f}}, striker_classic},
      {{hex(0x4f8ef0), hex(0x163f96), {}}, striker_star},
      {{hex(0xe0363d), hex(0x7c0c14), {}}, striker_royal},
      {{hex(0x3cc476), hex(0x0f6a3a), {}}, striker_target},
      {{hex(0x3a3633), hex(0x0c0a09), {}}, striker_gold_star},
      {{hex(0xa45be0), hex(0x4c1d83), {}}, striker_pinwheel},
      {{hex(0xffa23a), hex(0xd4531a), {}}, striker_sunburst},
      {{hex(0x2fc1c1), hex(0x0d6470), {}}, striker_mosaic},
  };
  // Checks the count only; two swapped rows would still compile and be saved under each other's
  // names.
  static_assert(std::size(designs) == assets::kStrikers.size());
  for (std::size_t i = 0; i < std::size(designs); ++i) {
    Canvas c(kStrikerSize, kStrikerSize);
    paint_disc_face(c, designs[i].face);
    // The float division keeps the half pixel: 137 / 2.0f puts the centre at 68.5, and the face
    // radius is 67.9. Decoration goes between painting the face and finish_disc.
    designs[i].decorate(c, kStrikerSize / 2.0f, kStrikerSize / 2.0f - 0.6f);
    finish_disc(c);
    sink.save(assets::kStrikers[i], c);
  }
}

}  // namespace assetgen
