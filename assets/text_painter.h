#pragma once
// TrueType text drawn onto a Canvas through SDL_ttf. Fonts are opened per size on first use. Not thread-safe:
// one painter belongs to one drawing job.
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace assetgen {

class TextPainter {
 public:
  TextPainter(std::string regular_path, std::string bold_path);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Draws `text` with the centre of its inked area at (cx, cy); false if the font cannot be opened or rendered.
  bool draw(Canvas& canvas, std::string_view text, float cx, float cy, int size, bool bold, Rgba colour);
  // False once any draw has failed.
  bool ok() const { return ok_; }

 private:
  bool draw_line(Canvas& canvas, std::string_view text, float cx, float cy, int size, bool bold, Rgba colour);
  TTF_Font* font(int size, bool bold);

  std::string regular_path_, bold_path_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  bool ok_ = true;
};

}  // namespace assetgen
