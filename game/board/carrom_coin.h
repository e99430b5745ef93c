#pragma once
// A layout slot: sits at one piece's start position and holds the template of that piece. The controller's
// `puckPositions` lists the slots of its board in layout order: the queen and equal numbers of black and white
// pieces, so the winning score is (count - 1) / 2. A slot is a marker only; it takes no part in play.
#include "engine/core/component.h"
#include "engine/core/template.h"

namespace game {

class CarromCoin : public engine::Component {
 public:
  CARROM_COMPONENT("CarromCoin")

  engine::Template piece;

  void Publish(nlohmann::json& fields) const override;
};

}  // namespace game
