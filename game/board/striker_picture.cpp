#include "game/board/striker_picture.h"

namespace game {

namespace {
constexpr int kStrikerPictures = 8;  // "striker_0.png" .. "striker_7.png"
}

std::string StrikerPicture(int strikerIndex) {
  if (strikerIndex < 0 || strikerIndex >= kStrikerPictures) strikerIndex = 0;
  return "striker_" + std::to_string(strikerIndex) + ".png";
}

}  // namespace game
