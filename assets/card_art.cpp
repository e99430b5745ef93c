// Playing cards, 250 x 350: white rounded faces with corner indices and a large central pip (a framed letter on
// the court cards), the four suits drawn as vector shapes, and a patterned back.
#include <cmath>
#include <string>

#include "art.h"
#include "asset_names.h"
#include "paint.h"
#include "shapes.h"

namespace assetgen {

namespace {

constexpr int kWidth = 250, kHeight = 350;
constexpr float kMidX = kWidth / 2.0f, kMidY = kHeight / 2.0f;
constexpr Rgba kRed = hex(0xd0212e), kBlack = hex(0x1e1e28), kGold = hex(0xd9a53a);

enum Suit { kSpades, kHearts, kDiamonds, kClubs };  // the order of assets::kCardSuits

// The classic heart: exact distance for a heart with its tip at the origin, about 1.1 tall, y up.
float unit_heart(float x, float y) {
  x = std::fabs(x);
  // Above the line x + y = 1 the nearest edge is the round lobe, a circle about (0.25, 0.75).
  // Below it the nearest edge is either the notch at (0, 1) or the straight side x = y, where (m,
  // m) is the closest point; x > y lies outside.
  if (y + x > 1.0f) return std::hypot(x - 0.25f, y - 0.75f) - std::sqrt(2.0f) / 4;
  const float m = 0.5f * std::max(x + y, 0.0f);
  return std::sqrt(std::min(x * x + (y - 1) * (y - 1), (x - m) * (x - m) + (y - m) * (y - m))) * (x > y ? 1.0f : -1.0f);
}

// From the tip at 0 to the top of a lobe: centre height 0.75 plus radius sqrt(2) / 4. Dividing a
// wanted height by this gives the scale for unit_heart.
constexpr float kHeartHeight = 0.75f + 0.35355f;

Polygon diamond_outline(float cx, float cy, float s) {
  const Vec2 corners[] = {{cx, cy - 0.5f * s}, {cx + 0.37f * s, cy}, {cx, cy + 0.5f * s}, {cx - 0.37f * s, cy}};
  Polygon p;
  for (int i = 0; i < 4; ++i) {  // each side bows slightly inward
    const Vec2 a = corners[i], b = corners[(i + 1) % 4];
    // The control point of a quadratic Bezier, 16% of the way from the side's midpoint to the
    // centre. With s = 100 about the origin, the side from (0, -50) to (37, 0) has midpoint (18.5,
    // -25) and control point (15.54, -21).
    const Vec2 ctrl{(a.x + b.x) / 2 + (cx - (a.x + b.x) / 2) * 0.16f, (a.y + b.y) / 2 + (cy - (a.y + b.y) / 2) * 0.16f};
    // t stops at 7/8 because the next side starts with the shared corner; this gives 32 points
    // without duplicates.
    for (int k = 0; k < 8; ++k) {
      const float t = k / 8.0f, u = 1 - t;
      p.points.push_back(
          {u * u * a.x + 2 * u * t * ctrl.x + t * t * b.x, u * u * a.y + 2 * u * t * ctrl.y + t * t * b.y});
    }
  }
  return p;
}

// A suit symbol of height s centred on (cx, cy).
class SuitShape {
 public:
  SuitShape(Suit suit, float cx, float cy, float s)
      : suit_(suit),
        cx_(cx),
        cy_(cy),
        s_(s),
        outline_(suit == kDiamonds
                     ? diamond_outline(cx, cy, s)
                     : Polygon{{{cx, cy}, {cx + 0.2f * s, cy + 0.5f * s}, {cx - 0.2f * s, cy + 0.5f * s}}}) {}

  float distance(float x, float y) const {
    switch (suit_) {
      case kHearts: {
        // unit_heart works in its own units with y up, so the input is divided by k and flipped,
        // with the tip at the bottom. Multiplying the result by k turns it back into pixels, which
        // the half-pixel edge in Canvas relies on.
        const float k = s_ / kHeartHeight;
        return unit_heart((x - cx_) / k, (cy_ + s_ / 2 - y) / k) * k;
      }
      case kSpades: {
        // Not flipped here, so the heart's tip points up. It takes the top 80% of the height and
        // ends at cy + 0.3 s; the stem runs on to cy + 0.5 s.
        const float k = 0.8f * s_ / kHeartHeight;
        return std::min(unit_heart((x - cx_) / k, (y - (cy_ - s_ / 2)) / k) * k, outline_.distance(x, y));
      }
      case kDiamonds:
        return outline_.distance(x, y);
      case kClubs: {
        // Three leaves and a smaller disc that closes the gap between them. The top leaf reaches
        // 0.49 s above the centre, just inside the symbol's height.
        const float r = 0.24f * s_;
        const float leaves = std::min({std::hypot(x - cx_, y - (cy_ - 0.25f * s_)) - r,
                                       std::hypot(x - (cx_ - 0.25f * s_), y - (cy_ + 0.08f * s_)) - r,
                                       std::hypot(x - (cx_ + 0.25f * s_), y - (cy_ + 0.08f * s_)) - r,
                                       std::hypot(x - cx_, y - cy_) - 0.14f * s_});
        return std::min(leaves, outline_.distance(x, y));
      }
    }
    return 1e9f;
  }
  // Must contain every suit, since fill visits no pixel outside it. The widest is the heart, at
  // about 0.55 s to each side.
  Box bounds() const { return box_around(cx_, cy_, 0.62f * s_, 0.56f * s_); }

 private:
  Suit suit_;
  float cx_, cy_, s_;
  Polygon outline_;  // the diamond itself, or the flared stem of spades and clubs
};

Rgba ink(Suit suit) { return suit == kHearts || suit == kDiamonds ? kRed : kBlack; }

const RoundedRect kCard{kMidX, kMidY, kWidth / 2.0f - 1, kHeight / 2.0f - 1, 16};

Canvas blank_card() {
  Canvas c(kWidth, kHeight);
  c.fill(kCard, LinearPaint{0, 0, 0, kHeight, {{0.0f, hex(0xffffff)}, {1.0f, hex(0xf1eee8)}}});
  c.fill(Outline{Grown{kCard, -0.5f}, 0.8f}, hex(0x000000, 0.3f));
  return c;
}

void court_frame(Canvas& c, std::string_view rank, Suit suit, TextPainter& text) {
  // Covers y 71 to 279, the same span as the gradient below; move both together.
  const RoundedRect frame{kMidX, kMidY, 74, 104, 12};
  // Tells the two inks apart by their red channel, about 0.82 for kRed and 0.12 for kBlack.
  const bool red = ink(suit).r > 0.5f;
  c.fill(
      frame,
      LinearPaint{
          0, 71, 0, 279, {{0.0f, red ? hex(0xfff0ee) : hex(0xeef2f8)}, {1.0f, red ? hex(0xf6cfcf) : hex(0xcdd6e6)}}});
  c.fill(Outline{frame, 2.0f}, kGold);
  c.fill(Outline{Grown{frame, -6}, 0.8f}, with_alpha(kGold, 0.7f));
  // A crown over the letter: three points for the king, five for the queen, a band for the jack.
  const int points = rank == "k" ? 3 : rank == "q" ? 5 : 0;
  Polygon crown{{{kMidX - 34, 128}, {kMidX + 34, 128}, {kMidX + 34, 116}}};
  // Walks from right to left to continue the outline from the base. For three points the peaks
  // fall at x 159, 125 and 91, with valleys halfway between at 142 and 108.
  for (int i = points - 1; i >= 0; --i) {
    const float x = kMidX - 34 + 68.0f * i / (points - 1 + (points == 0));
    crown.points.push_back({x, 92});
    if (i > 0) crown.points.push_back({x - 34.0f / (points - 1), 110});
  }
  crown.points.push_back({kMidX - 34, 116});
  if (points > 0) {
    c.fill(crown, LinearPaint{0, 90, 0, 128, {{0.0f, hex(0xffe48a)}, {1.0f, kGold}}});
    c.fill(Outline{crown, 0.8f}, hex(0x9a6a10, 0.8f));
  } else {
    // With no points, as for the jack, a suit symbol stands where the crown would be.
    c.fill(SuitShape{suit, kMidX, 112, 34}, ink(suit));
  }
  std::string letter(1, static_cast<char>(rank[0] - 'a' + 'A'));
  text.draw(c, letter, kMidX, 190, 100, true, ink(suit));
  c.fill(SuitShape{suit, kMidX, 256, 24}, ink(suit));
}

Canvas face(std::size_t rank_index, Suit suit, TextPainter& text) {
  const std::string_view rank = assets::kCardRanks[rank_index];
  Canvas c = blank_card();
  // The index is drawn once on a transparent layer and composited twice, the second time turned by
  // 180 degrees, so both corners match: pixel (30, 36) lands on (219, 313).
  Canvas corner(kWidth, kHeight);
  std::string label(rank);
  // Digits sort below 'a' in ASCII and stay as they are.
  if (label[0] >= 'a') label[0] = static_cast<char>(label[0] - 'a' + 'A');
  text.draw(corner, label, 30, 36, label.size() > 1 ? 38 : 44, true, ink(suit));
  corner.fill(SuitShape{suit, 30, 76, 28}, ink(suit));
  c.draw(corner, 0, 0);
  c.draw(corner, 0, 0, true);
  // Court cards are picked by position, so kCardRanks must keep them at indices 9 to 11.
  if (rank_index >= 9 && rank_index <= 11) {
    court_frame(c, rank, suit, text);
  } else {
    const float size = rank == "a" ? 150.0f : 118.0f;
    c.fill(Moved{SuitShape{suit, kMidX, kMidY, size}, 0, 3}, hex(0x000000, 0.12f));
    c.fill(SuitShape{suit, kMidX, kMidY, size},
           LinearPaint{0, kMidY - size / 2, 0, kMidY + size / 2, {{0.0f, shade(ink(suit), 1.25f)}, {1.0f, ink(suit)}}});
  }
  return c;
}

struct DiagonalLattice {
  float spacing, half_width;
  float distance(float x, float y) const {
    // Distance from v to the nearest multiple of spacing. For spacing 22 and x + y = 30 that is 8;
    // x + y grows by sqrt(2) per pixel across the line, so the real distance is 8 / sqrt(2), about
    // 5.7 pixels.
    auto line = [&](float v) { return std::fabs(v - spacing * std::round(v / spacing)); };
    return std::min(line(x + y), line(x - y)) / std::sqrt(2.0f) - half_width;
  }
  // The lattice has no end of its own, so it claims the whole card and back() cuts it to the inner
  // panel.
  Box bounds() const { return {0, 0, kWidth, kHeight}; }
};

Canvas back() {
  Canvas c = blank_card();
  const RoundedRect inner{kMidX, kMidY, 110, 160, 10};
  c.fill(inner, LinearPaint{0, 15, 0, 335, {{0.0f, hex(0x2f6fd0)}, {1.0f, hex(0x173d8a)}}});
  c.fill(Intersect{DiagonalLattice{22, 0.9f}, inner}, hex(0xffffff, 0.16f));
  c.fill(Outline{Grown{inner, -7}, 1.2f}, kGold);
  c.fill(Circle{kMidX, kMidY, 48}, RadialPaint{kMidX, kMidY, 48, {{0.0f, hex(0x3f86e8)}, {1.0f, hex(0x1a4696)}}});
  c.fill(Ring{kMidX, kMidY, 48, 2.5f}, kGold);
  c.fill(star(kMidX, kMidY, 36, 15, 8),
         LinearPaint{0, kMidY - 36, 0, kMidY + 36, {{0.0f, hex(0xfff3c0)}, {1.0f, kGold}}});
  c.fill(Circle{kMidX, kMidY, 9}, hex(0x173d8a));
  return c;
}

}  // namespace

// In main this is the only job given the TextPainter, so the faces are drawn one after another on
// a single thread and text needs no sharing between jobs.
void draw_cards(AssetSink& sink, TextPainter& text) {
  for (std::size_t s = 0; s < assets::kCardSuits.size(); ++s) {
    for (std::size_t r = 0; r < assets::kCardRanks.size(); ++r)
      sink.save(assets::card(r, s), face(r, static_cast<Suit>(s), text));
  }
  sink.save(assets::kCardBack, back());
  // Asked once after the last face, so a font problem is reported once instead of for each card.
  if (!text.ok()) sink.fail("card indices", "cannot render text with the DejaVu fonts");
}

}  // namespace assetgen
