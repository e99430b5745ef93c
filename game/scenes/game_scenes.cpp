#include "game/scenes/game_scenes.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/window/presentation.h"
#include "game/modes/online/auto_player.h"
#include "game/online/online_launch_option.h"
#include "game/online/room_service_option.h"
#include "game/profile/clock_option.h"
#include "game/profile/persistent_managers.h"
#include "game/scenes/gallery_scene.h"
#include "game/scenes/match_hud.h"
#include "game/scenes/menu_placeholder_scene.h"
#include "game/scenes/online_match_scene.h"

namespace game {

engine::HarnessHooks GameHarnessHooks() {
  engine::HarnessHooks hooks;
  hooks.firstScene = "OfflineMatch";
  hooks.registerScenes = [](engine::Runtime& rt) {
    rt.RegisterScene("OfflineMatch", BuildPassAndPlayMatch);
    rt.RegisterScene("OnlineMatch", BuildOnlineMatch);
    rt.RegisterScene("menu", BuildMenuPlaceholder);
    rt.RegisterScene("gallery", BuildGallery);
  };
  hooks.bootstrap = CreatePersistentManagers;
  AddClockOption(hooks);
  AddRoomServiceOption(hooks);
  AddAutoPlayOption(hooks);
  AddOnlineLaunchOption(hooks);
  engine::InstallPresentation(hooks);
  return hooks;
}

}  // namespace game
