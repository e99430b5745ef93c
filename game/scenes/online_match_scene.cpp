#include "game/scenes/online_match_scene.h"

#include "assets/asset_names.h"
#include "engine/core/runtime.h"
#include "engine/ui/animator.h"
#include "game/modes/online/online_striker_mover.h"
#include "game/board/piece_template.h"
#include "game/modes/online/puck_movement.h"
#include "game/modes/online/striker_animator.h"
#include "game/board/striker_template.h"
#include "game/modes/online/trajectory_script.h"
#include "game/menu/share_manager.h"
#include "game/modes/online/auto_player.h"
#include "game/modes/online/carrom_game_manager.h"
#include "game/online/matchmaking_manager.h"
#include "game/online/online_launch_option.h"
#include "game/scenes/match_hud.h"
#include "game/scenes/online_match_hud.h"
#include "game/scenes/offline_match_scene.h"
#include "game/ui/kit.h"
#include "net/client/network_view.h"

namespace game {

namespace {

using engine::Object;
using engine::Runtime;
using ui::Centred;

constexpr int32_t kMatchViewId = 1;

// Wraps the local piece template and keeps its name, so the registered name is the same as in
// local play. The inner template is captured by value because the lambda outlives this function.
engine::Template NetworkedPiece(PuckColor::Color suit) {
  engine::Template local = PieceTemplate(suit);
  return {local.name, [local](Runtime& rt) {
            Object* o = local.build(rt);
            o->AddComponent<net::NetworkView>();
            o->AddComponent<PuckMovement>();
            return o;
          }};
}

// Each player's striker; its aim dots are made with it, on this device only (their places come with the
// striker's streamed state).
engine::Template NetworkedStriker() {
  return {"Ball", [](Runtime& rt) {
            Object* dots = BuildAimDots(rt, "Trajectory Dots");
            Object* striker = BuildStriker(rt, "Ball", "StrikerTouch", {0, 0, 0});
            striker->AddComponent<net::NetworkView>();
            TuneAim(*striker->AddComponent<trajectoryScript>(), dots);
            striker->AddComponent<StrikerAnimator>();
            return striker;
          }};
}

}  // namespace

void BuildOnlineMatch(Runtime& rt) {
  ApplyOnlineLaunchOption();
  for (PuckColor::Color suit : {PuckColor::WHITE, PuckColor::BLACK, PuckColor::RED})
    rt.RegisterTemplate(NetworkedPiece(suit));
  rt.RegisterTemplate(NetworkedStriker());

  BuildBoardSurface(rt);
  Object* managerObject = rt.CreateObject("GameManager");
  // A fixed id, since this object is built by the scene on each device and not created through the
  // room; both sides must use the same number to address it.
  managerObject->AddComponent<net::NetworkView>()->viewId = kMatchViewId;
  auto* manager = managerObject->AddComponent<CarromGameManager>();
  BuildSlots(rt, *manager);
  for (bool bottom : {true, false}) {
    BuildRestPoint(rt, bottom);
    // The shared builder binds the slider's ends and base line; this callback only chooses the
    // component.
    BuildSlider(rt, bottom, [](Object* knob) { return knob->AddComponent<OnlineStrikerMover>(); });
  }
  rt.CreateObject("MatchmakingManager")->AddComponent<MatchmakingManager>();
  rt.CreateObject("ShareManager")->AddComponent<ShareManager>();
  BuildOfflineMatchHud(rt, *manager);
  BuildOnlineHud(rt, *manager);
  AddAutoPlayer(rt);
}

}  // namespace game
