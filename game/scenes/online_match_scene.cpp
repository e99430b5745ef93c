#include "game/scenes/online_match_scene.h"

#include "assets/asset_names.h"
#include "engine/core/runtime.h"
#include "engine/ui/animator.h"
#include "game/board/online_striker_mover.h"
#include "game/board/piece_template.h"
#include "game/board/puck_movement.h"
#include "game/board/striker_animator.h"
#include "game/board/striker_template.h"
#include "game/board/trajectory_script.h"
#include "game/modes/online/auto_player.h"
#include "game/modes/online/carrom_game_manager.h"
#include "game/online/matchmaking_manager.h"
#include "game/online/online_launch_option.h"
#include "game/scenes/match_hud.h"
#include "game/scenes/offline_match_scene.h"
#include "game/ui/kit.h"
#include "net/client/network_view.h"

namespace game {

namespace {

using engine::Object;
using engine::Runtime;
using ui::Centred;

constexpr int32_t kMatchViewId = 1;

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

engine::Text* Caption(Object* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size, int textSize) {
  return ui::Text(parent, {.name = name, .place = Centred(at, size), .size = textSize, .color = ui::kCaption, .bold = true});
}

// A message that pops in, holds and fades away, starting hidden; `trigger` plays it.
engine::Animator* Banner(Object* canvas, const std::string& name, engine::Vec2 at, engine::Text*& text) {
  Object* panel = ui::Panel(canvas, {.name = name, .place = Centred(at, {900, 150}), .sprite = assets::kPanel, .alpha = 0});
  auto* animator = panel->AddComponent<engine::Animator>();
  animator->AddTrigger("show", engine::AnimationState::Flash("show", 2.0f));
  text = Caption(panel, name + "Text", {450, 75}, {860, 120}, 52);
  return animator;
}

void BuildOnlineHud(Runtime& rt, CarromGameManager& manager) {
  Object* canvas = rt.Find("HUD");
  OnlineHud& hud = manager.online;
  hud.playerPuckAnimator = Banner(canvas, "playerPuckMessage", {540, 760}, hud.playerPuckMessage);

  Object* deal = ui::Panel(canvas, {.name = "dealMessage", .place = Centred({540, 1560}, {900, 110}),
                                    .sprite = assets::kPanel, .alpha = 0});
  hud.dealAnimator = deal->AddComponent<engine::Animator>();
  hud.dealAnimator->AddBool("show", engine::AnimationState::Fade("shown", 0, 1), engine::AnimationState::Fade("hidden", 1, 0));
  hud.dealMessage = Caption(deal, "dealMessageText", {450, 55}, {860, 90}, 40);

  hud.searchingPanel = ui::Panel(canvas, {.name = "searchingPanel", .color = engine::Color::Hex(0x000000c0)});
  hud.searchingText = Caption(hud.searchingPanel, "searchingText", {540, 860}, {900, 100}, 56);
  hud.searchingText->text = "Searching for opponent...";
  hud.shareRoomIdPanel = ui::Panel(hud.searchingPanel, {.name = "shareRoomIdPanel", .place = Centred({540, 1100}, {800, 260}),
                                                        .sprite = assets::kPanel});
  Caption(hud.shareRoomIdPanel, "shareRoomIdCaption", {400, 60}, {760, 70}, 40)->text = "PRIVATE MATCH CODE";
  hud.matchcode = Caption(hud.shareRoomIdPanel, "matchcode", {400, 170}, {760, 120}, 96);
  hud.shareRoomIdPanel->SetActive(false);
  hud.playOffline = ui::Button(hud.searchingPanel, {.name = "playOffline", .place = Centred({540, 1450}, {560, 130}),
                                                    .label = "PLAY OFFLINE", .onClick = [&manager] { manager.PlayOffline(); }})
                        ->object();
  hud.playOffline->SetActive(false);
  hud.roomJoinFailedPanel = ui::Dialog(canvas, {.name = "roomJoinFailedPanel", .message = "The room could not be joined.",
                                                .buttons = {{.name = "JoinFailedHome", .label = "HOME",
                                                             .onClick = [&manager] { manager.LeaveAndGoHome(); }}}});
  hud.disconnectedPanel = ui::Dialog(canvas, {.name = "disconnectedPanel", .message = "Connection lost.",
                                              .buttons = {{.name = "DisconnectedHome", .label = "HOME",
                                                           .onClick = [&manager] { manager.LeaveAndGoHome(); }}}});
  hud.errorText = Caption(hud.disconnectedPanel, "errorText", {540, 1060}, {800, 60}, 36);
  hud.disconnect = ui::Panel(canvas, {.name = "disconnect", .place = Centred({540, 640}, {800, 110}), .sprite = assets::kPanel});
  Caption(hud.disconnect, "disconnectText", {400, 55}, {760, 90}, 40)->text = "Opponent left the match";
  hud.disconnect->SetActive(false);
}

}  // namespace

void BuildOnlineMatch(Runtime& rt) {
  ApplyOnlineLaunchOption();
  for (PuckColor::Color suit : {PuckColor::WHITE, PuckColor::BLACK, PuckColor::RED})
    rt.RegisterTemplate(NetworkedPiece(suit));
  rt.RegisterTemplate(NetworkedStriker());

  BuildBoardSurface(rt);
  Object* managerObject = rt.CreateObject("GameManager");
  managerObject->AddComponent<net::NetworkView>()->viewId = kMatchViewId;
  auto* manager = managerObject->AddComponent<CarromGameManager>();
  BuildSlots(rt, *manager);
  for (bool bottom : {true, false}) {
    BuildRestPoint(rt, bottom);
    BuildSlider(rt, bottom, [](Object* knob) { return knob->AddComponent<OnlineStrikerMover>(); });
  }
  rt.CreateObject("MatchmakingManager")->AddComponent<MatchmakingManager>();
  BuildOfflineMatchHud(rt, *manager);
  BuildOnlineHud(rt, *manager);
  AddAutoPlayer(rt);
}

}  // namespace game
