#include "disc_painter.h"

#include <cmath>

#include "paint.h"
#include "shapes.h"

namespace assetgen {

namespace {

struct Geometry {
  float c, r;
};

Geometry geometry(const Canvas& canvas) { return {canvas.width() / 2.0f, canvas.width() / 2.0f - 0.6f}; }

}  // namespace

void paint_disc_face(Canvas& canvas, const DiscStyle& style) {
  const auto [c, r] = geometry(canvas);
  canvas.fill(Circle{c, c, r},
              RadialPaint{c - r * 0.25f, c - r * 0.3f, r * 1.25f, {{0.0f, style.centre}, {1.0f, style.edge}}});
  for (float g : style.grooves) {
    // An engraved line: dark in the cut, light on the far lip.
    canvas.fill(Ring{c, c, r * g, std::max(0.6f, r * 0.018f)}, hex(0x000000, 0.28f));
    canvas.fill(Ring{c + 0.6f, c + 0.8f, r * g + std::max(1.0f, r * 0.025f), 0.5f}, hex(0xffffff, 0.22f));
  }
}

void finish_disc(Canvas& canvas) {
  const Geometry geo = geometry(canvas);
  const float c = geo.c, r = geo.r;  // plain names, so the lambda below may capture them
  const Circle disc{c, c, r};
  // Rounded rim: the outer band is lit on the upper left and falls into shade on the lower right.
  canvas.modulate(disc, [&](float x, float y) {
    const float dx = x - c, dy = y - c;
    const float t = std::clamp((std::hypot(dx, dy) / r - 0.84f) / 0.16f, 0.0f, 1.0f);
    const float facing = -(dx + dy) / std::max(std::hypot(dx, dy), 1e-3f) / std::sqrt(2.0f);
    return 1.0f + t * (0.28f * facing - 0.12f * t);
  });
  canvas.fill(Ring{c, c, r * 0.84f, std::max(0.5f, r * 0.012f)}, hex(0x000000, 0.18f));
  // Gloss: a soft highlight on the upper left of the face.
  canvas.fill(
      Ellipse{c - r * 0.3f, c - r * 0.36f, r * 0.45f, r * 0.3f},
      RadialPaint{c - r * 0.3f, c - r * 0.36f, r * 0.45f, {{0.0f, hex(0xffffff, 0.32f)}, {1.0f, hex(0xffffff, 0.0f)}}});
  canvas.fill(Ring{c, c, r - 0.6f, 0.7f}, hex(0x120a06, 0.65f));
}

}  // namespace assetgen
