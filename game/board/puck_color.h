#pragma once
// The colour of a piece, set on its template and never changed at run time. The enumerator names are shown to
// players (a HUD prints a player's colour by name), so they stay in capitals.
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace game {

class PuckColor : public engine::Component {
 public:
  CARROM_COMPONENT("PuckColor")

  // Sent over the network as this 32-bit integer. STRIKER_COLOR appears only in pocket records.
  enum Color : int32_t { BLACK = 0, WHITE = 1, RED = 2, STRIKER_COLOR = 3 };

  Color suit = WHITE;

  // "BLACK", "WHITE", "RED", "STRIKER_COLOR"; "UNKNOWN" for a value outside the enumeration.
  static std::string Name(Color color);

  void Publish(nlohmann::json& fields) const override;
};

}  // namespace game
