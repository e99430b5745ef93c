#include "engine/core/screen.h"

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

}  // namespace engine
