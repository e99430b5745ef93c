#pragma once
// An orthographic camera looking down on the board. Its object's position is the view centre and its rotation
// (0 or 180 degrees for the two sides of an online match) turns the view. Screen pixels have y pointing down.
// ScreenToWorld and WorldToScreen are exact inverses.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
 public:
  CARROM_COMPONENT("Camera")

  float halfHeight = 5;  // board units from the view centre to the top edge

  // The first active camera of the current runtime (or of the given one), or nullptr.
  static Camera* main();
  static Camera* main(const Runtime& runtime);
  // Conversions with the camera of this object; the static forms use main() or, without one, a camera at the
  // origin with half-height 5.
  Vec2 ToWorld(Vec2 screen) const;
  Vec2 ToScreen(Vec2 world) const;
  static Vec2 ScreenToWorld(Vec2 screen);
  static Vec2 WorldToScreen(Vec2 world);
  float HalfWidth() const;
  float PixelsPerUnit() const;

  void Publish(nlohmann::json& fields) const override;

  static Vec2 ToWorld(Vec2 screen, Vec2 centre, float rotationDegrees, float halfHeight);
  static Vec2 ToScreen(Vec2 world, Vec2 centre, float rotationDegrees, float halfHeight);
};

}  // namespace engine
