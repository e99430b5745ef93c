/*
 * Maps between screen pixels and board positions in two steps, a scale about the screen centre
 * with y flipped and a turn by the camera's angle. The static forms with explicit parameters do
 * the arithmetic; the others supply the object's position, rotation and half-height, or fixed
 * defaults when no camera is found. The screen size is read afresh on each call, so results follow
 * a resize.
 */
#include "engine/render/camera.h"

#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"

namespace engine {

Camera* Camera::main() {
  Runtime* rt = Runtime::Current();
  return rt ? main(*rt) : nullptr;
}

Camera* Camera::main(const Runtime& runtime) { return runtime.FindObjectOfType<Camera>(); }

Vec2 Camera::ToWorld(Vec2 screen, Vec2 centre, float rotationDegrees, float halfHeight) {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float unitsPerPixel = 2 * halfHeight / h;
  // View space: origin at the screen centre, y up.
  float vx = (screen.x - w / 2) * unitsPerPixel, vy = (h / 2 - screen.y) * unitsPerPixel;
  float c = std::cos(rotationDegrees * kDegToRad), s = std::sin(rotationDegrees * kDegToRad);
  // On a 1000 by 1000 screen with half-height 5, a pixel is 0.01 units and (750, 250) becomes
  // (2.5, 2.5) in view space. At 180 degrees that lands at the centre plus (-2.5, -2.5).
  return {centre.x + c * vx - s * vy, centre.y + s * vx + c * vy};
}

Vec2 Camera::ToScreen(Vec2 world, Vec2 centre, float rotationDegrees, float halfHeight) {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float pixelsPerUnit = h / (2 * halfHeight);
  float dx = world.x - centre.x, dy = world.y - centre.y;
  float c = std::cos(rotationDegrees * kDegToRad), s = std::sin(rotationDegrees * kDegToRad);
  // The same turn with the sign of s swapped, which undoes the one in ToWorld; a change to either
  // must be mirrored in the other.
  float vx = c * dx + s * dy, vy = -s * dx + c * dy;
  return {w / 2 + vx * pixelsPerUnit, h / 2 - vy * pixelsPerUnit};
}

Vec2 Camera::ToWorld(Vec2 screen) const {
  return ToWorld(screen, object()->Position().xy(), object()->Rotation(), halfHeight);
}
Vec2 Camera::ToScreen(Vec2 world) const {
  return ToScreen(world, object()->Position().xy(), object()->Rotation(), halfHeight);
}

Vec2 Camera::ScreenToWorld(Vec2 screen) {
  Camera* cam = main();
  return cam ? cam->ToWorld(screen) : ToWorld(screen, {}, 0, 5);
}
Vec2 Camera::WorldToScreen(Vec2 world) {
  Camera* cam = main();
  return cam ? cam->ToScreen(world) : ToScreen(world, {}, 0, 5);
}

// The height is fixed in board units and the width follows the aspect ratio: half-height 5 at 1920
// by 1080 gives about 8.89.
float Camera::HalfWidth() const {
  return halfHeight * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
float Camera::PixelsPerUnit() const { return static_cast<float>(Screen::height()) / (2 * halfHeight); }

CARROM_PUBLISH(Camera, CARROM_FIELD(halfHeight))

}  // namespace engine
