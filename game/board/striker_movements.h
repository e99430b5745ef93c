#pragma once
// A leftover test helper that nothing refers to: a press of the pointer pushes `rb` with a force of (200, 200)
// for one physics step and logs the pointer position.
#include "engine/core/component.h"

namespace engine {
class RigidBody2D;
}

namespace game {

class StrikerMovements : public engine::Component {
 public:
  CARROM_COMPONENT("StrikerMovements")

  engine::RigidBody2D* rb = nullptr;

  void Update() override;
};

}  // namespace game
