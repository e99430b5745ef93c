#pragma once
// RateUsHelper: when the menu scene creates it, it shows the rate panel if LevelManager's day rule allows the
// prompt today. The panel's buttons are the menu's RateUsClicked and RateUsLaterClicked.
#include "engine/core/component.h"

namespace game {

class RateUsHelper : public engine::Component {
 public:
  CARROM_COMPONENT("RateUsHelper")

  engine::Object* rateUsPanel = nullptr;

  void Awake() override;
};

}  // namespace game
