#include "game/scenes/game_scenes.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/window/presentation.h"
#include "game/profile/clock_option.h"
#include "game/profile/persistent_managers.h"
#include "game/scenes/gallery_scene.h"

namespace game {
namespace {

void BuildOfflineMatch(engine::Runtime& rt) {
  engine::Object* cam = rt.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<engine::Camera>();
}

}  // namespace

engine::HarnessHooks GameHarnessHooks() {
  engine::HarnessHooks hooks;
  hooks.firstScene = "OfflineMatch";
  hooks.registerScenes = [](engine::Runtime& rt) {
    rt.RegisterScene("OfflineMatch", BuildOfflineMatch);
    rt.RegisterScene("gallery", BuildGallery);
  };
  hooks.bootstrap = CreatePersistentManagers;
  AddClockOption(hooks);
  engine::InstallPresentation(hooks);
  return hooks;
}

}  // namespace game
