#include "game/board/striker_movements.h"

#include <box2d/box2d.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body_2d.h"

namespace game {

void StrikerMovements::Update() {
  if (!engine::Input::GetMouseButtonDown() || !rb || !rb->body()) return;
  engine::Vec2 pointer = engine::Input::mousePosition();
  engine::Log::Error("StrikerMovements: pointer at (%g, %g)", pointer.x, pointer.y);
  // The engine's body has no force call; Box2D applies this force over the next step and then clears it.
  rb->body()->ApplyForceToCenter({200, 200}, true);
}

}  // namespace game
