/*
 * Pushes `rb` and logs the pointer in the frame a press begins; without a body the press does
 * neither.
 */
#include "game/board/striker_movements.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body_2d.h"

namespace game {

void StrikerMovements::Update() {
  if (!engine::Input::GetMouseButtonDown() || !rb) return;
  engine::Vec2 pointer = engine::Input::mousePosition();
  engine::Log::Error("StrikerMovements: pointer at (%g, %g)", pointer.x, pointer.y);
  rb->AddForce({200, 200});
}

}  // namespace game
