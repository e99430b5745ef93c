#include "game/ui/stage.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/ui/aspect_ration_handler.h"
#include "game/ui/background_color_handler.h"

namespace game::ui {

void Stage(engine::Runtime& rt, const StageDef& def) {
  if (def.camera) {
    engine::Object* cam = rt.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    // The half-height is chosen now, not at the next flush: a scene builder may already place board objects
    // under HUD points through the camera.
    cam->AddComponent<engine::Camera>()->halfHeight = CameraHalfHeightFor(ScreenAspect());
    cam->AddComponent<AspectRationHandler>();
  }
  if (def.backdrop) {
    engine::Object* backdrop = rt.CreateObject(def.backdropName);
    auto* sprite = backdrop->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = std::string(def.backdropSprite);
    sprite->order = def.backdropOrder;
    backdrop->AddComponent<BackgroundColorHandler>();
  }
}

}  // namespace game::ui
