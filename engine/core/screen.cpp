/*
 * Keeps one layout size for the whole process, which changes only to positive pairs.
 */
#include "engine/core/screen.h"

#include <cmath>

namespace engine {
namespace {
int screenWidth = Screen::kReferenceWidth;
int screenHeight = Screen::kReferenceHeight;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
void Screen::Set(int width, int height) {
  if (width > 0 && height > 0) {
    screenWidth = width;
    screenHeight = height;
  }
}

void Screen::SetShape(int pixelWidth, int pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) return;
  const double w = pixelWidth, h = pixelHeight;
  // Cross-multiplied to compare shapes without dividing. For 1440 x 3200, 3456000 >= 2764800, so
  // the width stays 1080 and the height becomes 2400.
  if (h * kReferenceWidth >= w * kReferenceHeight)  // as tall as the reference or taller
    Set(kReferenceWidth, static_cast<int>(std::lround(kReferenceWidth * h / w)));
  else
    Set(static_cast<int>(std::lround(kReferenceHeight * w / h)), kReferenceHeight);
}

}  // namespace engine
