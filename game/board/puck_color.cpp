#include "game/board/puck_color.h"

#include <nlohmann/json.hpp>

namespace game {

std::string PuckColor::Name(Color color) {
  switch (color) {
    case BLACK: return "BLACK";
    case WHITE: return "WHITE";
    case RED: return "RED";
    case STRIKER_COLOR: return "STRIKER_COLOR";
  }
  return "UNKNOWN";
}

void PuckColor::Publish(nlohmann::json& fields) const { fields["suit"] = Name(suit); }

}  // namespace game
