#pragma once
// ScreenManager: keeps the screen awake while it is enabled; the device's own sleep setting applies otherwise.
#include "engine/core/component.h"

namespace game {

class ScreenManager : public engine::Component {
 public:
  CARROM_COMPONENT("ScreenManager")

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
