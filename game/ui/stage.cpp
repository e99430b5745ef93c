#include "game/ui/stage.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace game::ui {

void Stage(engine::Runtime& rt, const StageDef& def) {
  if (def.camera) {
    engine::Object* cam = rt.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
  }
  if (def.backdrop) {
    engine::Object* backdrop = rt.CreateObject(def.backdropName);
    backdrop->transform.localScale = {def.backdropScale, def.backdropScale, 1};
    auto* sprite = backdrop->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = std::string(def.backdropSprite);
    sprite->order = def.backdropOrder;
  }
}

}  // namespace game::ui
