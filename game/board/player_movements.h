#pragma once
// A leftover movement helper that nothing refers to: while the pointer is held it moves its object to the
// pointer's board x (keeping its y, its z kept between the z of the two borders) and logs the pointer position.
#include "engine/core/component.h"

namespace game {

class PlayerMovements : public engine::Component {
 public:
  CARROM_COMPONENT("PlayerMovements")

  engine::Object* borderRight = nullptr;
  engine::Object* borderLeft = nullptr;

  void Update() override;
};

}  // namespace game
