#pragma once
// Pulse: while enabled, breathes its object's scale between 1 and 1 + depth, once a period, to draw the eye to a
// marker (the free Veredo Razudu play). Disabled, it leaves the object at scale 1.
#include "engine/core/component.h"

namespace game {

class Pulse : public engine::Component {
 public:
  CARROM_COMPONENT("Pulse")

  float depth = 0.12f;
  float period = 1.2f;

  void Update() override;
  void OnDisable() override;
};

}  // namespace game
