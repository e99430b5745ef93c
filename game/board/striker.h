#pragma once
// A leftover component that nothing refers to: it holds a body and does nothing.
#include "engine/core/component.h"

namespace engine {
class RigidBody2D;
}

namespace game {

class Striker : public engine::Component {
 public:
  CARROM_COMPONENT("Striker")

  engine::RigidBody2D* rb = nullptr;
};

}  // namespace game
