#include "game/scenes/match_hud.h"

#include <string>
#include <utility>

#include "assets/asset_names.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/board/piece_template.h"
#include "game/board/puck_animator.h"
#include "game/match/curtain_animator.h"
#include "game/match/game_over_animator.h"
#include "game/modes/pass_and_play/offline_game_manager.h"
#include "game/match/share_notice.h"
#include "game/menu/facebook_login.h"
#include "game/profile/level_manager.h"
#include "game/scenes/offline_match_scene.h"
#include "game/ui/kit.h"

namespace game {
namespace {

using engine::Color;
using engine::Object;
using engine::Runtime;
using engine::TextAnchor;
using engine::Vec2;
using ui::Centred;

// Hex colours are red, green, blue and alpha, one byte each, so the trailing ff is opaque and
// 0x00000080 further down is black at about half strength.
constexpr Color kFoulRed = Color::Hex(0xff5a4eff);
// The queen copy waits greyed in its slot until it is covered.
constexpr Color kWaitingQueen{0.55f, 0.55f, 0.55f, 1};

// A message that pops in, holds and fades away, starting hidden; `trigger` plays it.
engine::Animator* FlashPanel(Object* parent, const std::string& name, Vec2 centre, Vec2 size,
                             const std::string& trigger, float hold) {
  // Hidden by alpha 0 and not by SetActive, so the object that carries the animator stays active
  // between messages.
  Object* o = ui::Panel(parent, {.name = name, .place = Centred(centre, size), .sprite = assets::kPanel, .alpha = 0});
  auto* animator = o->AddComponent<engine::Animator>();
  // The trigger and its state share one name. Every call makes its own animator, so both queen
  // panels can use "show" without starting each other.
  animator->AddTrigger(trigger, engine::AnimationState::Flash(trigger, hold));
  return animator;
}

// `layout` is a point of the reference layout, which a screen of another shape centres.
engine::Vec3 BoardPointAt(Vec2 layout) {
  // The reference offset turns a layout point into a real screen pixel, which the camera then
  // converts. Without it a board sprite would sit away from its HUD counterpart on a screen of
  // another shape. The result is computed once and does not follow a later change of screen or
  // camera.
  Vec2 p = engine::Camera::ScreenToWorld(
      {layout.x + engine::Screen::ReferenceX(), layout.y + engine::Screen::ReferenceY()});
  return {p.x, p.y, 0};
}

// The game-over rows, in canvas pixels: where the winner's and the loser's avatars come to rest.
constexpr float kWinnerRowY = 780;
constexpr float kLoserRowY = 1170;
// The curtain of the game-over panel: its centre and height, where it drops from, how long it takes.
constexpr float kCurtainY = 960;
constexpr float kCurtainHeight = 1060;
constexpr float kCurtainTop = kCurtainY - kCurtainHeight / 2;
constexpr float kCurtainDrop = 1500;
constexpr float kCurtainCloseSeconds = 0.8f;
constexpr float kCurtainButtonsY = 940;  // of home and share, from the curtain's top
constexpr float kCurtainButtonHeight = 130;

engine::AnimationState CurtainClose(float centreY) {
  return engine::AnimationState::SlideY("close", centreY - kCurtainDrop, centreY, kCurtainCloseSeconds);
}

// Where one side's elements go in the HUD record.
struct SideFields {
  // Pointers to members name a field of MatchHud without needing a record, which lets BuildSide
  // fill either side with the same code.
  engine::Image* MatchHud::*loader;
  Object* MatchHud::*loaderBack;
  engine::Text* MatchHud::*name;
  engine::Image* MatchHud::*coin;
  engine::Text* MatchHud::*score;
  Object* MatchHud::*queenSlot;
  engine::Text* MatchHud::*queenText;
  engine::Animator* MatchHud::*queenPanel;
};
// Entries are matched to SideFields by position. Several share a type, so swapping two of them,
// say the name and the score, would still compile and send updates to the wrong element.
constexpr SideFields kLeftFields{&MatchHud::playerLoader, &MatchHud::playerLoaderBack, &MatchHud::playerNameView, &MatchHud::playerCoin,
                                 &MatchHud::leftScoreView, &MatchHud::redCoinLeft, &MatchHud::queenRecoverLeft,
                                 &MatchHud::queenPuckAnimator};
constexpr SideFields kRightFields{&MatchHud::opponentLoader, &MatchHud::opponentLoaderBack, &MatchHud::opponentNameView, &MatchHud::opponentCoin,
                                  &MatchHud::rightScoreView, &MatchHud::redCoinRight, &MatchHud::queenRecoverRight,
                                  &MatchHud::queenPuckAnimatorRight};

// Measurements of one side in layout pixels. textLeft is the left edge of the 190 wide name box on
// both sides, even where the text is aligned right: 215 gives a box from 215 to 405 and 675 one
// from 675 to 865, its mirror image on a 1080 wide layout.
struct SideLayout {
  bool left;
  float avatarX, textLeft, coinX, scoreX;
  TextAnchor align;
};

// One player's corner of the top bar; the avatar itself is made later so that it draws over the game-over panel.
void BuildSide(Runtime& rt, Object* canvas, const SideLayout& s, MatchHud& hud) {
  const std::string side = s.left ? "Left" : "Right";
  constexpr float kTop = 135;
  // A faint full ring, alpha 0x30 or about 19 percent, made before the loader at the same place
  // and size, so it shows wherever the loader's fill is below 1.
  engine::Image* back = ui::Image(canvas, {.name = side + "LoaderBack",
                     .place = Centred({s.avatarX, kTop}, {206, 206}),
                     .sprite = assets::kLoaderRing,
                     .color = Color::Hex(0xffffff30),
                     .preserveAspect = true});
  // Starts full and in the waiting colour, which is read from the HUD record now, so the record
  // must hold that colour before this runs.
  engine::Image* loader = ui::Image(canvas, {.name = side + "Loader",
                                             .place = Centred({s.avatarX, kTop}, {206, 206}),
                                             .sprite = assets::kLoaderRing,
                                             .color = hud.loaderWaiting,
                                             .preserveAspect = true,
                                             .fill = 1});
  engine::Text* name = ui::Text(canvas, {.name = side + "Name",
                                         .place = Centred({s.textLeft + 95, 62}, {190, 60}),
                                         .size = 38,
                                         .color = ui::kCaption,
                                         .align = s.align,
                                         .bold = true,
                                         .wrap = false});
  // Has no sprite yet and starts inactive; the pictures for both colours are kept in the record as
  // whiteCoin and blackCoin.
  engine::Image* coin = ui::Image(canvas, {.name = side + "Coin", .place = Centred({s.coinX, 140}, {60, 60})});
  coin->object()->SetActive(false);
  engine::Text* score = ui::Text(canvas, {.name = side + "Score",
                                          .place = Centred({s.scoreX, 140}, {110, 70}),
                                          .text = "0",
                                          .size = 56,
                                          .color = ui::kCaption,
                                          .align = s.align,
                                          .bold = true,
                                          .wrap = false});
  // The queen slot is a marker in the HUD; its disc is drawn on the board layer under the waiting queen copy.
  Object* slot = ui::Element(canvas, side + "QueenSlot", Centred({s.coinX, 218}, {64, 64}));
  // The disc is a board object because it must lie under the queen copy, which is a board sprite
  // too. Slot and disc both use the point {coinX, 218}, so moving one means moving the other.
  auto* disc = rt.CreateObject(side + "QueenSlotDisc");
  disc->transform.localPosition = BoardPointAt({s.coinX, 218});
  disc->transform.localScale = {0.55f, 0.55f, 1};
  auto* discSprite = disc->AddComponent<engine::SpriteRenderer>();
  discSprite->sprite = std::string(assets::kQueenSlot);
  // One below the queen copy's order of 9, so the copy covers the disc.
  discSprite->order = 8;

  // Over the board's upper half, clear of the sliders, the pockets and the centre circle.
  engine::Animator* queenPanel = FlashPanel(canvas, side + "QueenPanel", {540, 730}, {480, 90}, "show", 1.5f);
  // The left and right panels share one spot on the board, but each has its own text and animator.
  engine::Text* queenText = ui::Text(queenPanel->object(),
                                     {.name = side + "QueenText", .size = 36, .color = ui::kCaption, .bold = true});

  const SideFields& f = s.left ? kLeftFields : kRightFields;
  // Through the chosen table this writes hud.playerLoader on the left and hud.opponentLoader on
  // the right; the lines below work the same way.
  hud.*f.loader = loader;
  hud.*f.loaderBack = back->object();
  hud.*f.name = name;
  hud.*f.coin = coin;
  hud.*f.score = score;
  hud.*f.queenSlot = slot;
  hud.*f.queenText = queenText;
  hud.*f.queenPanel = queenPanel;
}

// The game-over panel: a shade, and a curtain that drops over the board; home and share wait for it to close.
void BuildGameOver(Runtime& rt, Object* canvas, MatchController& manager) {
  Object* panel = ui::Panel(canvas, {.name = "gameOverPanel", .color = Color::Hex(0x00000080)});
  Object* curtain = ui::Panel(panel, {.name = "Curtain",
                                      .place = Centred({540, kCurtainY}, {920, kCurtainHeight}),
                                      .sprite = assets::kPanel});
  auto* drop = curtain->AddComponent<engine::Animator>();
  drop->AddTrigger("close", CurtainClose(kCurtainY));
  auto* closer = curtain->AddComponent<CurtainAnimator>();
  closer->offlinemanager = &manager;
  closer->closeSeconds = kCurtainCloseSeconds;
  ui::Text(curtain, {.name = "GameOverTitle",
                     .place = Centred({460, 110}, {860, 110}),
                     .text = "GAME OVER",
                     .size = 84,
                     .color = ui::kCaption,
                     .bold = true});
  engine::Button* home = ui::Button(curtain, {.name = "home",
                                              .place = Centred({235, kCurtainButtonsY}, {380, kCurtainButtonHeight}),
                                              .icon = assets::kIconHome,
                                              .label = "HOME",
                                              .onClick = [&manager] { manager.LeaveAndGoHome(); }});
  engine::Button* share = ui::Button(curtain, {.name = "share",
                                               .place = Centred({685, kCurtainButtonsY}, {380, kCurtainButtonHeight}),
                                               .sprite = assets::kButtonGreen,
                                               .icon = assets::kIconShare,
                                               .label = "SHARE",
                                               .onClick = [&manager] { manager.ShareScore(); }});
  // One row per player, winner first: the name left of the avatar's place, the final score right of it.
  auto row = [&](const std::string& who, float y, engine::Text*& name, engine::Text*& score) {
    name = ui::Text(curtain, {.name = who + "Name",
                              .place = Centred({200, y}, {300, 80}),
                              .size = 44,
                              .color = ui::kCaption,
                              .align = TextAnchor::MiddleRight,
                              .bold = true,
                              .wrap = false,
                              .shrink = true});  // "Computer (Hard)" is wider than the row
    score = ui::Text(curtain, {.name = who + "Score",
                               .place = Centred({720, y}, {240, 100}),
                               .size = 72,
                               .color = ui::kCaption,
                               .align = TextAnchor::MiddleLeft,
                               .bold = true,
                               .wrap = false});
  };
  row("GameOverWinner", kWinnerRowY - kCurtainTop, manager.hud.winnerName, manager.hud.winnerScore);
  row("GameOverLoser", kLoserRowY - kCurtainTop, manager.hud.loserName, manager.hud.loserScore);
  home->object()->SetActive(false);
  share->object()->SetActive(false);
  panel->SetActive(false);
  manager.hud.gameOverPanel = panel;
  manager.hud.home = home->object();
  manager.hud.share = share->object();

  // Confetti over the winner, in board space above the curtain's title.
  Object* burst = rt.CreateObject("gameOverPartilce");
  burst->transform.localPosition = {0, 2.2f, 0};
  auto* particles = burst->AddComponent<engine::ParticleBurst>();
  particles->count = 80;
  particles->gravity = -2;
  burst->SetActive(false);
  manager.hud.gameOverPartilce = burst;
}

// An avatar in its player's corner; at game over it glides into the curtain, the winner to the top with a trophy.
Object* BuildAvatar(Object* canvas, const std::string& name, std::string_view picture, Vec2 at) {
  Object* avatar =
      ui::Image(canvas, {.name = name, .place = Centred(at, {170, 170}), .sprite = picture, .preserveAspect = true})
          ->object();
  // A child of the avatar, so it travels along when the avatar glides to its row.
  Object* tag = ui::Image(avatar, {.name = name + "WinnerTag",
                                   .place = Centred({85, -40}, {110, 110}),
                                   .sprite = assets::kIconTrophy,
                                   .preserveAspect = true})
                    ->object();
  // Placed relative to the 110 pixel tag, whose corner is at {30, -95} on the avatar, so the
  // caption's centre is at {85, 235}: centred 65 below the 170 pixel picture. In the winner's row
  // that is canvas height 930, clear of the loser's avatar, which begins at 1085.
  ui::Text(tag, {.name = name + "WinnerCaption",
                 .place = Centred({55, 330}, {300, 60}),
                 .text = "WINNER",
                 .size = 44,
                 .color = Color::Hex(0xffd54fff),
                 .bold = true});
  tag->SetActive(false);
  // Both avatars get both resting places, because the winner is not known when the scene is built.
  auto* animator = avatar->AddComponent<GameOverAnimator>();
  animator->winnerTag = tag;
  animator->winPosition = {540, kWinnerRowY};
  animator->looserPosition = {540, kLoserRowY};
  return avatar;
}

void BuildQuitDialog(Object* canvas, MatchController& manager) {
  manager.hud.quitPanel = ui::Dialog(
      canvas, {.name = "quitPanel",
               .parts = "Quit",
               .message = "Do you want to quit the game?",
               .buttons = {{.name = "QuitYes", .label = "YES", .sprite = assets::kButtonRed,
                            .onClick = [&manager] { manager.LeaveAndGoHome(); }},
                           {.name = "QuitNo", .label = "NO", .sprite = assets::kButtonGreen,
                            .onClick = [&manager] { manager.OnCancelQuitClicked(); }}},
               .wholeScreen = true});
}

// Returns a recipe, not an object: the lambda makes a new queen copy whenever the template is run,
// in the runtime it is handed then.
engine::Template QueenCopyTemplate() {
  return {"RedOffline", [](Runtime& rt) {
            Object* o = rt.CreateObject("RedOffline");
            o->transform.localScale = {PuckAnimator::kBoardScale, PuckAnimator::kBoardScale, 1};
            auto* sprite = o->AddComponent<engine::SpriteRenderer>();
            sprite->sprite = std::string(assets::kPieceQueen);
            sprite->tint = kWaitingQueen;
            sprite->order = 9;
            o->AddComponent<PuckAnimator>();
            return o;
          }};
}

}  // namespace

void BuildOfflineMatchHud(Runtime& rt, MatchController& manager) {
  // The HUD is laid over a board scene, so no camera is asked for here, and the order of -10 puts
  // the backdrop behind board sprites such as the queen disc at 8.
  ui::Stage(rt, {.camera = false, .backdropOrder = -10});

  Object* canvas = ui::Canvas(rt, "HUD");
  // Must be a reference: a copy would leave the controller's own record unfilled.
  MatchHud& hud = manager.hud;
  hud.whiteCoin = std::string(assets::kPieceWhite);
  hud.blackCoin = std::string(assets::kPieceBlack);
  BuildSide(rt, canvas, {true, 115, 215, 250, 345, TextAnchor::MiddleLeft}, hud);
  BuildSide(rt, canvas, {false, 965, 675, 830, 735, TextAnchor::MiddleRight}, hud);

  engine::Animator* foul = FlashPanel(canvas, "FoulPanel", {540, 960}, {940, 300}, "foul", 2.0f);
  ui::Text(foul->object(), {.name = "FoulTitle",
                            .place = Centred({470, 70}, {900, 90}),
                            .text = "FOUL",
                            .size = 72,
                            .color = kFoulRed,
                            .bold = true});
  // Starts without text and is kept on the controller itself, not in the HUD record.
  manager.foulDetail = ui::Text(
      foul->object(), {.name = "foulDetail", .place = Centred({470, 195}, {880, 150}), .color = ui::kCaption});
  hud.foulAnimator = foul;

  ui::Button(canvas, {.name = "QuitButton",
                      .place = Centred({80, kCornerButtonY}, {110, 110}),
                      .sprite = assets::kButtonGrey,
                      .icon = assets::kIconBack,
                      .onClick = [&manager] { manager.OnQuitClicked(); }});

  // The curtain comes before the avatars so that they draw over it, and the quit dialog after the
  // avatars so that it covers them.
  BuildGameOver(rt, canvas, manager);
  hud.leftAvatar = BuildAvatar(canvas, "leftAvatar", assets::kAvatars[0], {115, 135});
  hud.rightAvatar = BuildAvatar(canvas, "rightAvatar", assets::kAvatars[1], {965, 135});
  BuildQuitDialog(canvas, manager);
  ui::Text(canvas, {.name = "ShareNotice",
                    .place = Centred({540, 1700}, {800, 70}),
                    .size = 38,
                    .color = ui::kSoftCaption})
      ->object()
      ->AddComponent<ShareNotice>();

  // Handed over as templates, so no piece is put on the board here. redPuck is the piece itself,
  // redPuckOffline the greyed copy for the queen slot.
  manager.whitePuck = PieceTemplate(PuckColor::WHITE);
  manager.blackPuck = PieceTemplate(PuckColor::BLACK);
  manager.redPuck = PieceTemplate(PuckColor::RED);
  manager.redPuckOffline = QueenCopyTemplate();
  manager.shareUrl = FacebookLogin::SHARE_URL;
}

namespace {
// The offline game-over panel's REMATCH, beside HOME.
void AddRematchButton(OfflineGameManager& manager) {
  MatchHud& hud = manager.hud;
  if (!hud.home || !hud.share) return;
  // Three in the row where home and share stood as two.
  constexpr engine::Vec2 kSize{280, 130};
  engine::Button* rematch = ui::Button(hud.home->Parent(), {.name = "rematch",
                                                            .place = Centred({460, kCurtainButtonsY}, kSize),
                                                            .sprite = assets::kButtonGreen,
                                                            .label = "REMATCH",
                                                            .onClick = [&manager] { manager.Rematch(); }});
  auto narrow = [&](engine::Object* button, float x) {
    auto* rect = button->GetComponent<engine::RectTransform>();
    rect->offset.x = x;
    rect->size = kSize;
  };
  narrow(hud.home, 155);
  narrow(hud.share, 765);
  // One green button in the row: the new match.
  if (auto* back = hud.share->GetComponent<engine::Image>()) back->sprite = std::string(assets::kButtonBlue);
  rematch->object()->SetActive(false);
  hud.rematch = rematch->object();
}

// A rematch seats the players the other way round: the one who sat at the top now plays White from the bottom,
// with their name and picture on the left.
void SeatPlayers(OfflineGameManager& manager) {
  LevelManager* levels = LevelManager::getInstance();
  if (!levels || !levels->sidesSwapped) return;
  levels->sidesSwapped = false;
  manager.sidesSwapped = true;
  std::swap(manager.player1Name, manager.player2Name);
  auto* left = manager.hud.leftAvatar ? manager.hud.leftAvatar->GetComponent<engine::Image>() : nullptr;
  auto* right = manager.hud.rightAvatar ? manager.hud.rightAvatar->GetComponent<engine::Image>() : nullptr;
  if (left && right) std::swap(left->sprite, right->sprite);
}
}  // namespace

void BuildPassAndPlayMatch(Runtime& rt) {
  BuildOfflineMatch(rt);
  OfflineGameManager* manager = rt.FindObjectOfType<OfflineGameManager>();
  if (!manager) return;
  BuildOfflineMatchHud(rt, *manager);
  AddRematchButton(*manager);
  SeatPlayers(*manager);
}

float AddGameOverRow(MatchController& manager, float height) {
  Object* curtain = manager.hud.home ? manager.hud.home->Parent() : nullptr;
  auto* rect = curtain ? curtain->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return 0;
  // Its top stays where the rows are; it grows downwards, and drops to its new centre.
  rect->size.y += height;
  rect->offset.y += height / 2;
  if (auto* drop = curtain->GetComponent<engine::Animator>()) drop->AddTrigger("close", CurtainClose(rect->offset.y));
  for (Object* button : {manager.hud.home, manager.hud.share})
    if (auto* place = button ? button->GetComponent<engine::RectTransform>() : nullptr) place->offset.y += height;
  return kCurtainButtonsY - kCurtainButtonHeight / 2 + height / 2;
}

}  // namespace game
