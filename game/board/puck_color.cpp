/*
 * Maps a colour to its enumerator's name, both for display and for the published suit.
 */
#include "game/board/puck_color.h"

#include "engine/core/published_fields.h"

namespace game {

std::string PuckColor::Name(Color color) {
  switch (color) {
    case BLACK: return "BLACK";
    case WHITE: return "WHITE";
    case RED: return "RED";
    case STRIKER_COLOR: return "STRIKER_COLOR";
  }
  // The switch has no default, so an integer outside 0 to 3 ends here.
  return "UNKNOWN";
}

CARROM_PUBLISH(PuckColor, CARROM_FIELD_AS(suit, Name))

}  // namespace game
