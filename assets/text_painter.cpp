#include "text_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

namespace assetgen {

TextPainter::TextPainter(std::string regular_path, std::string bold_path)
    : regular_path_(std::move(regular_path)), bold_path_(std::move(bold_path)) {}

TextPainter::~TextPainter() {
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

bool TextPainter::draw(Canvas& canvas, std::string_view text, float cx, float cy, int size, bool bold, Rgba colour) {
  const bool drawn = draw_line(canvas, text, cx, cy, size, bold, colour);
  ok_ = ok_ && drawn;
  return drawn;
}

TTF_Font* TextPainter::font(int size, bool bold) {
  auto [it, fresh] = fonts_.try_emplace({size, bold}, nullptr);
  if (fresh) it->second = TTF_OpenFont((bold ? bold_path_ : regular_path_).c_str(), size);
  return it->second;
}

bool TextPainter::draw_line(Canvas& canvas, std::string_view text, float cx, float cy, int size, bool bold,
                            Rgba colour) {
  TTF_Font* f = font(size, bold);
  if (!f) return false;
  const std::string line(text);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return false;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return false;
  auto alpha = [&](int x, int y) {
    return static_cast<const std::uint8_t*>(surface->pixels)[y * surface->pitch + 4 * x + 3] / 255.0f;
  };
  // Centre the ink, not the line box, so digits and letters sit visually centred.
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (alpha(x, y) > 0) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (x1 >= 0) {
    const int dx = static_cast<int>(std::lround(cx - (x0 + x1 + 1) / 2.0f));
    const int dy = static_cast<int>(std::lround(cy - (y0 + y1 + 1) / 2.0f));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const int tx = x + dx, ty = y + dy;
        if (tx >= 0 && ty >= 0 && tx < canvas.width() && ty < canvas.height())
          canvas.blend(tx, ty, colour, alpha(x, y));
      }
    }
  }
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace assetgen
