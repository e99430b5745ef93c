#pragma once
// AspectRationHandler: on the main camera, chooses once at scene start how much of the board it shows by the
// screen's aspect (width / height): half-height 6 on screens taller than 1:2, 5.6 at exactly 1:2, 5 otherwise,
// so the whole board frame fits the width of every portrait phone.
#include "engine/core/component.h"

namespace game {

// The camera half-height for an aspect.
float CameraHalfHeightFor(float aspect);
// The current screen's aspect.
float ScreenAspect();

class AspectRationHandler : public engine::Component {
 public:
  CARROM_COMPONENT("AspectRationHandler")

  void Awake() override;  // before the first frame is drawn
};

}  // namespace game
