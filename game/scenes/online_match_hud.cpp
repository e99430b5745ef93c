#include "game/scenes/online_match_hud.h"

#include <string>

#include "assets/asset_names.h"
#include "engine/core/runtime.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/flipbook.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/modes/online/carrom_game_manager.h"
#include "game/online/matchmaking_manager.h"
#include "game/scenes/match_hud.h"
#include "game/ui/kit.h"

namespace game {

namespace {

using engine::Object;
using engine::Runtime;
using ui::Centred;

// Each entry is both the caption of a preset button and the exact text it sends. The panel has
// room for three rows of two; a seventh entry would start a fourth row centred at y 465, which
// runs into the message box that begins at y 445.
constexpr const char* kPresetMessages[] = {"Good luck!", "Well played!", "Nice shot!", "Oops!", "Hurry up!", "Thanks!"};

// Depth-first search that tests the root before its children, so with duplicate names the first
// one met on the way down wins. A null root comes back as null, just as a failed search does, so
// callers can pass an unset panel and need a single check.
Object* Descendant(Object* root, const std::string& name) {
  if (!root || root->name == name) return root;
  for (size_t i = 0; i < root->ChildCount(); ++i)
    if (Object* found = Descendant(root->GetChild(i), name)) return found;
  return nullptr;
}

// Gives the text no wording; callers set it through the returned pointer, either at once for fixed
// captions or later through the HUD record.
engine::Text* Caption(Object* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size, int textSize) {
  return ui::Text(parent, {.name = name, .place = Centred(at, size), .size = textSize, .color = ui::kCaption, .bold = true});
}

// A message that pops in, holds and fades away, starting hidden; `trigger` plays it.
engine::Animator* Banner(Object* canvas, const std::string& name, engine::Vec2 at, engine::Text*& text) {
  // Alpha 0 hides the panel while the object itself stays active, so the trigger can play without
  // anyone activating it first.
  Object* panel = ui::Panel(canvas, {.name = name, .place = Centred(at, {900, 150}), .sprite = assets::kPanel, .alpha = 0});
  auto* animator = panel->AddComponent<engine::Animator>();
  animator->AddTrigger("show", engine::AnimationState::Flash("show", 2.0f));
  // Written through the reference parameter, so one call fills both the animator and the text
  // field of the HUD record. The text is centred in the 900 by 150 panel and leaves a margin of 20
  // at the sides and 15 above and below.
  text = Caption(panel, name + "Text", {450, 75}, {860, 120}, 52);
  return animator;
}


// Builds the chat in three parts: the button that opens the panel, a bubble for each side, and the
// panel with its presets and free text. The button and the panel start inactive, while the bubbles
// are active but transparent.
void BuildChat(Object* canvas, CarromGameManager& manager) {
  OnlineHud& hud = manager.online;
  hud.chatButton = ui::Button(canvas, {.name = "chatButton", .place = Centred({1000, kCornerButtonY}, {110, 110}),
                                       .sprite = assets::kButtonGrey, .icon = assets::kIconChat,
                                       .onClick = [&manager] { manager.OpenChatWindow(); }})
                       ->object();
  hud.chatButton->SetActive(false);
  // The bubbles mirror each other about x 540: at 460 wide, the left one spans 70 to 530 and the
  // right one 550 to 1010, with a gap of 20 between them.
  for (bool left : {true, false}) {
    const std::string side = left ? "Left" : "Right";
    Object* bubble = ui::Panel(canvas, {.name = "chatBubble" + side, .place = Centred({left ? 300.0f : 780.0f, 330}, {460, 110}),
                                        .sprite = assets::kPanel, .alpha = 0});
    auto* animator = bubble->AddComponent<engine::Animator>();
    animator->AddTrigger("chat", engine::AnimationState::Flash("chat", 2.5f));
    // The same flag that places the bubble also chooses the record fields below, which keeps the
    // text and the animator of one side together.
    engine::Text* text = Caption(bubble, (left ? "leftChatText" : "rightChatText"), {230, 55}, {430, 90}, 38);
    (left ? hud.leftChatText : hud.rightChatText) = text;
    (left ? hud.chatAnimatorLeft : hud.chatAnimatorRight) = animator;
  }
  // Everything placed in this panel uses coordinates from the panel's own corner, not the
  // canvas's, so the panel can be moved without touching its contents.
  Object* panel = ui::Panel(canvas, {.name = "chatMessagePanel", .place = Centred({540, 1320}, {960, 760}), .sprite = assets::kPanel});
  hud.chatMessagePanel = panel;
  int i = 0;
  for (const char* preset : kPresetMessages) {
    // Even indices go to the left column and odd ones to the right, and the integer division moves
    // down a row after every two. Index 3 gives x 710 and y 90 + 125 * 1 = 215.
    const float x = i % 2 == 0 ? 250.0f : 710.0f, y = 90.0f + 125.0f * static_cast<float>(i / 2);
    // The index is advanced here, after x and y were computed from it, so name and position agree.
    // The handler copies the pointer `preset`, which stays valid after the loop because it points
    // to a string literal.
    ui::Button(panel, {.name = std::string("Preset") + std::to_string(i++), .place = Centred({x, y}, {420, 105}),
                       .label = preset, .labelSize = 40,
                       .onClick = [&manager, preset] { manager.sendChatMessage(std::string(preset)); }});
  }
  hud.messageBox = ui::InputField(panel, {.name = "messageBox", .place = Centred({370, 500}, {640, 110}),
                                          .placeholder = "Type a message", .characterLimit = 60});
  // Calls sendChatMessage without an argument, whereas the presets hand over their text.
  hud.sendMessageButton = ui::Button(panel, {.name = "sendMessageButton", .place = Centred({820, 500}, {200, 110}),
                                             .sprite = assets::kButtonGreen, .label = "SEND",
                                             .onClick = [&manager] { manager.sendChatMessage(); }})
                              ->object();
  ui::Button(panel, {.name = "chatClose", .place = Centred({480, 660}, {300, 100}), .sprite = assets::kButtonRed,
                     .label = "CLOSE", .onClick = [&manager] { manager.CloseChatWindow(); }});
  // Deactivating the panel hides all its children with it, so none of them needs to be hidden
  // separately.
  panel->SetActive(false);
}

// The quit dialog of the shared HUD gets the give-up texts: its message, a sub-message and its leaving button.
void BindQuitTexts(CarromGameManager& manager) {
  // The dialog was built by the shared HUD, so its parts are found by object name. A part that is
  // not found leaves its field in the record as it was; renaming one in the dialog means changing
  // the name here too.
  Object* dialog = manager.hud.quitPanel;
  OnlineHud& hud = manager.online;
  if (Object* message = Descendant(dialog, "QuitMessage")) hud.quitMessage = message->GetComponent<engine::Text>();
  // Unlike the message and the button caption, which already exist, the sub-message is a new text
  // added to the dialog's box. It has no wording yet.
  if (Object* box = Descendant(dialog, "QuitBox"))
    hud.quitSubMessage = ui::Text(box, {.name = "quitSubMessage", .place = Centred({430, 300}, {800, 60}), .size = 36,
                                        .color = ui::kSoftCaption});
  // What is stored is the caption inside the leaving button, not the button, so the record can
  // change its wording but not its click handler.
  if (Object* yes = Descendant(dialog, "QuitYes")) hud.quitButton = yes->GetComponentInChildren<engine::Text>(true);
}

engine::Text* TextOf(Object* o) { return o ? o->GetComponent<engine::Text>() : nullptr; }

// Why the link went (the service's cause under the message), and the ways on: home, connect again, or, before
// a match has begun, the pass-and-play match instead.
void BuildDisconnectedPanel(Object* canvas, CarromGameManager& manager) {
  OnlineHud& hud = manager.online;
  auto matchmaking = [&manager] { return manager.runtime().FindObjectOfType<MatchmakingManager>(); };
  hud.disconnectedPanel = ui::Dialog(
      canvas, {.name = "disconnectedPanel", .message = "Connection lost.",
               .buttons = {{.name = "DisconnectedHome", .label = "HOME", .onClick = [&manager] { manager.LeaveAndGoHome(); }},
                           {.name = "Reconnect", .label = "RECONNECT", .sprite = assets::kButtonGreen,
                            .onClick = [matchmaking] {
                              if (MatchmakingManager* m = matchmaking()) m->Reconnect();
                            },
                            .labelSize = 34},
                           {.name = "DisconnectedPlayOffline", .label = "PLAY OFFLINE",
                            .onClick = [&manager] { manager.PlayOffline(); }, .labelSize = 30}},
               .boxSize = {1000, 560},
               .buttonGap = 24,
               .wholeScreen = true});
  Object* box = Descendant(hud.disconnectedPanel, "disconnectedPanelBox");
  hud.disconnectedText = TextOf(Descendant(box, "disconnectedPanelMessage"));
  hud.errorText = Caption(box, "errorText", {500, 290}, {900, 50}, 36);
  hud.disconnectedPlayOffline = Descendant(box, "DisconnectedPlayOffline");
}

void BuildResults(Object* canvas, CarromGameManager& manager) {
  OnlineHud& hud = manager.online;
  if (Object* curtain = Descendant(manager.hud.gameOverPanel, "Curtain")) {
    // Between the two rows, under the winner: what the match pays its winner.
    hud.winnercoins = Caption(curtain, "winnercoins", {460, 575}, {800, 70}, 48);
    hud.winnercoins->object()->SetActive(false);
    // The winner's offer has a row of its own, under the loser's avatar.
    const float offerY = AddGameOverRow(manager, 170);
    hud.doubleCoins = ui::Button(curtain, {.name = "doubleCoins", .place = Centred({460, offerY}, {600, 110}),
                                           .sprite = assets::kButtonGold, .icon = assets::kIconPlay,
                                           .label = "WATCH & DOUBLE", .labelSize = 40,
                                           .onClick = [&manager] { manager.OnDoubleCoinsClicked(); }})
                          ->object();
    hud.doubleCoins->SetActive(false);
  }
  hud.adRewardedPanel = ui::Dialog(canvas, {.name = "adRewardedPanel", .parts = "Reward", .title = "CONGRATULATIONS",
                                            .buttons = {{.name = "RewardOk", .label = "OK", .sprite = assets::kButtonGreen,
                                                         .onClick = [&manager] { manager.OnCloseRewardedPanel(); }}},
                                            .wholeScreen = true});
  if (Object* message = Descendant(hud.adRewardedPanel, "RewardMessage"))
    hud.rewardMessage = message->GetComponent<engine::Text>();
}

// The gem targets lie under each side's queen slot; the copies are made on the board layer, over the pieces.
void BuildGemEffect(Object* canvas, CarromGameManager& manager) {
  // The two targets are bare elements without a picture and serve only as positions. The particle
  // and gem objects are stored as templates: a name and a function that builds one copy whenever
  // it is run, so nothing appears on the board yet.
  OnlineHud& hud = manager.online;
  hud.gemLeft = ui::Element(canvas, "gemLeft", Centred({250, 300}, {80, 80}));
  hud.gemRight = ui::Element(canvas, "gemRight", Centred({830, 300}, {80, 80}));
  manager.gemParticleObject = {"gemParticleObject", [](Runtime& rt) {
                                 Object* o = rt.CreateObject("gemParticleObject");
                                 auto* burst = o->AddComponent<engine::ParticleBurst>();
                                 burst->count = 30;
                                 // Without gravity the sparks fly straight outwards instead of
                                 // falling.
                                 burst->gravity = 0;
                                 burst->speedMin = 0.6f;
                                 burst->speedMax = 1.6f;
                                 burst->lifetime = 1.0f;
                                 burst->colors = {engine::Color::Hex(0x80deeaff), engine::Color::Hex(0xffffffff),
                                                  engine::Color::Hex(0xce93d8ff)};
                                 return o;
                               }};
  manager.gem = {"gem", [](Runtime& rt) {
                   Object* o = rt.CreateObject("gem");
                   o->transform.localScale = {0.5f, 0.5f, 1};
                   auto* sprite = o->AddComponent<engine::SpriteRenderer>();
                   sprite->sprite = std::string(assets::kIconGem);
                   // The high sorting order is what lifts the gem over the pieces.
                   sprite->order = 20;
                   return o;
                 }};
}

}  // namespace

void BuildOnlineHud(Runtime& rt, CarromGameManager& manager) {
  Object* canvas = rt.Find("HUD");
  OnlineHud& hud = manager.online;
  manager.avatars.assign(assets::kAvatars.begin(), assets::kAvatars.end());
  hud.playerPuckAnimator = Banner(canvas, "playerPuckMessage", {540, 760}, hud.playerPuckMessage);

  Object* deal = ui::Panel(canvas, {.name = "dealMessage", .place = Centred({540, 1560}, {900, 110}),
                                    .sprite = assets::kPanel, .alpha = 0});
  hud.dealAnimator = deal->AddComponent<engine::Animator>();
  hud.dealAnimator->AddBool("show", engine::AnimationState::Fade("shown", 0, 1), engine::AnimationState::Fade("hidden", 1, 0));
  hud.dealMessage = Caption(deal, "dealMessageText", {450, 55}, {860, 90}, 40);

  hud.searchingPanel = ui::Panel(canvas, {.name = "searchingPanel", .place = ui::WholeScreenPlace(), .color = engine::Color::Hex(0x000000c0)});
  hud.searchingText = Caption(hud.searchingPanel, "searchingText", {540, 860}, {900, 100}, 56);
  hud.searchingText->text = "Searching for opponent...";
  // Over the status line, a face after face of the players it might find.
  engine::Image* searching = ui::Image(hud.searchingPanel, {.name = "playerSearchingAnim",
                                                            .place = Centred({540, 640}, {260, 260}),
                                                            .sprite = assets::kAvatars[0], .preserveAspect = true});
  auto* flipbook = searching->object()->AddComponent<engine::Flipbook>();
  flipbook->frames = manager.avatars;
  hud.playerSearchingAnim = flipbook;
  hud.shareRoomIdPanel = ui::Panel(hud.searchingPanel, {.name = "shareRoomIdPanel", .place = Centred({540, 1140}, {800, 400}),
                                                        .sprite = assets::kPanel});
  Caption(hud.shareRoomIdPanel, "shareRoomIdCaption", {400, 60}, {760, 70}, 40)->text = "PRIVATE MATCH CODE";
  hud.matchcode = Caption(hud.shareRoomIdPanel, "matchcode", {400, 170}, {760, 120}, 96);
  // Under the code: pass it on through the share sheet, or as an invitation to a friend.
  ui::Button(hud.shareRoomIdPanel, {.name = "ShareMatchCode", .place = Centred({190, 325}, {320, 100}),
                                    .sprite = assets::kButtonGreen, .icon = assets::kIconShare, .label = "SHARE",
                                    .labelSize = 40, .onClick = [&manager] { manager.ShareMatchCode(); }});
  ui::Button(hud.shareRoomIdPanel, {.name = "inviteFriend", .place = Centred({580, 325}, {400, 100}),
                                    .sprite = assets::kButtonGreen, .icon = assets::kIconFriends,
                                    .label = "INVITE A FRIEND", .labelSize = 32,
                                    .onClick = [&manager] { manager.ShareMatchCodeFacebook(); }});
  hud.shareRoomIdPanel->SetActive(false);
  hud.playOffline = ui::Button(hud.searchingPanel, {.name = "playOffline", .place = Centred({540, 1450}, {560, 130}),
                                                    .label = "PLAY OFFLINE", .onClick = [&manager] { manager.PlayOffline(); }})
                        ->object();
  hud.playOffline->SetActive(false);
  hud.roomJoinFailedPanel = ui::Dialog(canvas, {.name = "roomJoinFailedPanel", .message = "The room could not be joined.",
                                                .buttons = {{.name = "JoinFailedHome", .label = "HOME",
                                                             .onClick = [&manager] { manager.LeaveAndGoHome(); }}},
                                                .wholeScreen = true});
  hud.roomJoinFailedText = TextOf(Descendant(hud.roomJoinFailedPanel, "roomJoinFailedPanelMessage"));
  BuildDisconnectedPanel(canvas, manager);
  hud.disconnect = ui::Panel(canvas, {.name = "disconnect", .place = Centred({540, 640}, {800, 110}), .sprite = assets::kPanel});
  Caption(hud.disconnect, "disconnectText", {400, 55}, {760, 90}, 40)->text = "Opponent left the match";
  hud.disconnect->SetActive(false);
  BuildGemEffect(canvas, manager);
  BuildChat(canvas, manager);
  BindQuitTexts(manager);
  BuildResults(canvas, manager);
  // The way out and its question can come on any screen, the search for an opponent included: they stay on top.
  if (Object* quit = canvas->FindChild("QuitButton")) quit->SetAsLastSibling();
  manager.hud.quitPanel->SetAsLastSibling();
}

}  // namespace game
