#include "game/scenes/game_scenes.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/window/presentation.h"
#include "game/cards/card_script_verb.h"
#include "game/modes/online/auto_player.h"
#include "game/online/online_launch_option.h"
#include "game/online/room_service_option.h"
#include "game/profile/clock_option.h"
#include "game/profile/persistent_managers.h"
#include "game/scenes/card_scene.h"
#include "game/scenes/computer_match_scene.h"
#include "game/scenes/gallery_scene.h"
#include "game/scenes/lesson_scene.h"
#include "game/scenes/master_strike_scene.h"
#include "game/scenes/match_hud.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/online_match_scene.h"
#include "game/scenes/tutorial_scene.h"
#include "services/platform_options.h"

namespace game {

engine::HarnessHooks GameHarnessHooks() {
  engine::HarnessHooks hooks;
  hooks.firstScene = "menu";
  hooks.registerScenes = [](engine::Runtime& rt) {
    rt.RegisterScene("OfflineMatch", BuildPassAndPlayMatch);
    rt.RegisterScene("ComputerMatch", BuildComputerMatch);
    rt.RegisterScene("OnlineMatch", BuildOnlineMatch);
    rt.RegisterScene("menu", BuildMenu);
    rt.RegisterScene("gallery", BuildGallery);
    rt.RegisterScene("offline", BuildCardGame);
    rt.RegisterScene("MasterStrikeMatch", BuildMasterStrikeMatch);
    rt.RegisterScene("TutorialMatch", BuildTutorialMatch);
    rt.RegisterScene("LessonMatch", BuildLessonMatch);
  };
  hooks.bootstrap = CreatePersistentManagers;
  RegisterCardScriptVerb();
  AddClockOption(hooks);
  AddRoomServiceOption(hooks);
  AddAutoPlayOption(hooks);
  AddOnlineLaunchOption(hooks);
  services::AddPlatformOptions(hooks);
  engine::InstallPresentation(hooks);
  return hooks;
}

}  // namespace game
