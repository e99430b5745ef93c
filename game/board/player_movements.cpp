/*
 * Converts the held pointer from screen to world space each frame and gives its object that x,
 * without smoothing or a limit on x.
 */
#include "game/board/player_movements.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace game {

void PlayerMovements::Update() {
  // Both borders are dereferenced below, so nothing moves until both are set.
  if (!engine::Input::GetMouseButton() || !borderLeft || !borderRight) return;
  engine::Vec2 pointer = engine::Input::mousePosition();
  engine::Log::Error("PlayerMovements: pointer at (%g, %g)", pointer.x, pointer.y);
  engine::Vec3 p = object()->Position();
  float z = engine::Clamp(p.z, borderLeft->Position().z, borderRight->Position().z);
  object()->SetPosition({engine::Camera::ScreenToWorld(pointer).x, p.y, z});
}

}  // namespace game
