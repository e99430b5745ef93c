// The web page's home-screen icons: a carrom board on green felt, drawn to the square's edges because launchers
// crop it to their own shape; everything that matters sits inside the central circle they all keep.
#include <cmath>

#include "art.h"
#include "asset_names.h"
#include "disc_painter.h"
#include "paint.h"
#include "shapes.h"

namespace assetgen {

namespace {

Canvas piece(int size, const DiscStyle& style) {
  Canvas c(size, size);
  paint_disc_face(c, style);
  finish_disc(c);
  return c;
}

Canvas app_icon(int size) {
  const float s = static_cast<float>(size), m = s / 2;
  Canvas c(size, size);
  c.fill(RoundedRect{m, m, m, m, 0},
         RadialPaint{m, m * 0.8f, s * 0.75f, {{0.0f, hex(0x238a56)}, {1.0f, hex(0x0b3d2c)}}});
  // The board: a dark wooden frame around the light playing surface, a pocket in each corner.
  c.fill(RoundedRect{m, m + s * 0.012f, s * 0.28f, s * 0.28f, s * 0.04f}, hex(0x000000, 0.35f));
  c.fill(RoundedRect{m, m, s * 0.28f, s * 0.28f, s * 0.04f},
         LinearPaint{0, m - s * 0.28f, 0, m + s * 0.28f, {{0.0f, hex(0x9a5c26)}, {1.0f, hex(0x5e3412)}}});
  c.fill(RoundedRect{m, m, s * 0.235f, s * 0.235f, s * 0.01f},
         RadialPaint{m, m, s * 0.37f, {{0.0f, hex(0xf6dfae)}, {1.0f, hex(0xdcb477)}}});
  const float corner = s * 0.202f, pocket = s * 0.029f;
  for (float dx : {-1.0f, 1.0f}) {
    for (float dy : {-1.0f, 1.0f}) c.fill(Circle{m + dx * corner, m + dy * corner, pocket}, hex(0x1a0f08));
  }
  c.fill(Ring{m, m, s * 0.12f, std::max(0.6f, s * 0.004f)}, hex(0x8a2a1a, 0.8f));
  // The queen in the middle of a ring of white and black pieces.
  const int p = static_cast<int>(std::lround(s * 0.078f));
  const Canvas white = piece(p, {hex(0xfbf0d4), hex(0xd5bd8c), {0.7f}});
  const Canvas black = piece(p, {hex(0x4a413c), hex(0x151110), {0.7f}});
  for (int i = 0; i < 6; ++i) {
    const float a = i * kPi / 3 - kPi / 2, d = p * 1.02f;
    const int x = static_cast<int>(std::lround(m + std::cos(a) * d - p / 2.0f));
    const int y = static_cast<int>(std::lround(m + std::sin(a) * d - p / 2.0f));
    c.draw(i % 2 == 0 ? white : black, x, y);
  }
  const int q = static_cast<int>(std::lround(m - p / 2.0f));
  c.draw(piece(p, {hex(0xf0454c), hex(0x9a0f18), {0.7f}}), q, q);
  return c;
}

}  // namespace

void draw_app_icons(AssetSink& sink) {
  sink.save(assets::kAppIcon192, app_icon(192));
  sink.save(assets::kAppIcon512, app_icon(512));
}

}  // namespace assetgen
