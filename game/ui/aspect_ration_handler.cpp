#include "game/ui/aspect_ration_handler.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"

namespace game {

float ScreenAspect() {
  return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}

float CameraHalfHeightFor(float aspect) {
  if (aspect < 0.5f) return 6;
  if (aspect == 0.5f) return 5.6f;
  return 5;
}

void AspectRationHandler::Awake() {
  float a = ScreenAspect();
  engine::Log::Info("Aspect:%g", static_cast<double>(a));
  if (auto* camera = GetComponent<engine::Camera>()) camera->halfHeight = CameraHalfHeightFor(a);
}

}  // namespace game
