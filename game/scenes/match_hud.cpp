#include "game/scenes/match_hud.h"

#include <string>

#include "assets/asset_names.h"
#include "engine/core/runtime.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/piece_template.h"
#include "game/board/puck_animator.h"
#include "game/match/curtain_animator.h"
#include "game/match/game_over_animator.h"
#include "game/modes/pass_and_play/offline_game_manager.h"
#include "game/match/share_notice.h"
#include "game/scenes/offline_match_scene.h"
#include "game/scenes/ui_parts.h"

namespace game {
namespace {

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Runtime;
using engine::TextAnchor;
using engine::Vec2;

constexpr Color kSoftCaption = Color::Hex(0xd8ccb8ff);
constexpr Color kFoulRed = Color::Hex(0xff5a4eff);
constexpr Color kPanelShade = Color::Hex(0x000000b0);
// The queen copy waits greyed in its slot until it is covered.
constexpr Color kWaitingQueen{0.55f, 0.55f, 0.55f, 1};

// A UI object whose centre sits at `centre` (reference pixels from the top-left of its parent).
Object* Ui(Runtime& rt, const std::string& name, Object* parent, Vec2 centre, Vec2 size) {
  Object* o = rt.CreateObject(name, parent);
  RectTransform& rect = o->AddComponent<RectTransform>()->Place({0, 0}, size, centre);
  rect.pivot = {0.5f, 0.5f};
  return o;
}

// HUD pictures keep their proportions unless a caller stretches them.
engine::Image* HudImage(Object* o, std::string_view sprite, Color color = Color::White()) {
  engine::Image* image = AddImage(o, sprite, color);
  image->preserveAspect = !sprite.empty();
  return image;
}

engine::Button* AddButton(Runtime& rt, const std::string& name, Object* parent, Vec2 centre, Vec2 size,
                          std::string_view sprite, std::string_view icon, const std::string& caption) {
  Object* o = Ui(rt, name, parent, centre, size);
  HudImage(o, sprite)->preserveAspect = false;
  if (!icon.empty()) {
    const float side = size.y * 0.6f;
    HudImage(Ui(rt, name + " Icon", o, {size.y / 2, size.y / 2}, {side, side}), icon);
  }
  if (!caption.empty()) {
    Object* label = FillParent(rt, name + " Label", o);
    AddText(label, caption, 44, Color::White(), TextAnchor::MiddleCenter, true);
    if (!icon.empty()) label->GetComponent<RectTransform>()->offset = {size.y * 0.3f, 0};
  }
  return o->AddComponent<engine::Button>();
}

// A message that pops in, holds and fades away, starting hidden; `trigger` plays it.
engine::Animator* FlashPanel(Runtime& rt, const std::string& name, Object* parent, Vec2 centre, Vec2 size,
                             const std::string& trigger, float hold) {
  Object* o = Ui(rt, name, parent, centre, size);
  o->GetComponent<RectTransform>()->alpha = 0;
  HudImage(o, assets::kPanel)->preserveAspect = false;
  auto* animator = o->AddComponent<engine::Animator>();
  animator->AddTrigger(trigger, engine::AnimationState::Flash(trigger, hold));
  return animator;
}

engine::Vec3 BoardPointAt(Vec2 screen) {
  Vec2 p = engine::Camera::ScreenToWorld(screen);
  return {p.x, p.y, 0};
}

// Where one side's elements go in the HUD record.
struct SideFields {
  engine::Image* MatchHud::*loader;
  engine::Text* MatchHud::*name;
  engine::Image* MatchHud::*coin;
  engine::Text* MatchHud::*score;
  Object* MatchHud::*queenSlot;
  engine::Text* MatchHud::*queenText;
  engine::Animator* MatchHud::*queenPanel;
};
constexpr SideFields kLeftFields{&MatchHud::playerLoader, &MatchHud::playerNameView, &MatchHud::playerCoin,
                                 &MatchHud::leftScoreView, &MatchHud::redCoinLeft, &MatchHud::queenRecoverLeft,
                                 &MatchHud::queenPuckAnimator};
constexpr SideFields kRightFields{&MatchHud::opponentLoader, &MatchHud::opponentNameView, &MatchHud::opponentCoin,
                                  &MatchHud::rightScoreView, &MatchHud::redCoinRight, &MatchHud::queenRecoverRight,
                                  &MatchHud::queenPuckAnimatorRight};

struct SideLayout {
  bool left;
  float avatarX, textLeft, coinX, scoreX;
  TextAnchor align;
};

// One player's corner of the top bar; the avatar itself is made later so that it draws over the game-over panel.
void BuildSide(Runtime& rt, Object* canvas, const SideLayout& s, MatchHud& hud) {
  const std::string side = s.left ? "Left" : "Right";
  constexpr float kTop = 135;
  Object* loaderBack = Ui(rt, side + "LoaderBack", canvas, {s.avatarX, kTop}, {206, 206});
  HudImage(loaderBack, assets::kLoaderRing, Color::Hex(0xffffff30));
  auto* loader = HudImage(Ui(rt, side + "Loader", canvas, {s.avatarX, kTop}, {206, 206}), assets::kLoaderRing,
                          Color::Hex(0x7cff8aff));
  loader->filled = true;
  auto* name = AddText(Ui(rt, side + "Name", canvas, {s.textLeft + 95, 62}, {190, 60}), "", 38, kCaption, s.align,
                       true);
  name->wrap = false;
  Object* coin = Ui(rt, side + "Coin", canvas, {s.coinX, 140}, {60, 60});
  coin->SetActive(false);
  auto* coinImage = HudImage(coin, "");
  auto* score = AddText(Ui(rt, side + "Score", canvas, {s.scoreX, 140}, {110, 70}), "0", 56, kCaption, s.align,
                        true);
  score->wrap = false;
  // The queen slot is a marker in the HUD; its disc is drawn on the board layer under the waiting queen copy.
  Object* slot = Ui(rt, side + "QueenSlot", canvas, {s.coinX, 218}, {64, 64});
  auto* disc = rt.CreateObject(side + "QueenSlotDisc");
  disc->transform.localPosition = BoardPointAt({s.coinX, 218});
  disc->transform.localScale = {0.55f, 0.55f, 1};
  auto* discSprite = disc->AddComponent<engine::SpriteRenderer>();
  discSprite->sprite = std::string(assets::kQueenSlot);
  discSprite->order = 8;

  // Over the board's upper half, clear of the sliders, the pockets and the centre circle.
  engine::Animator* queenPanel = FlashPanel(rt, side + "QueenPanel", canvas, {540, 730}, {480, 90}, "show", 1.5f);
  auto* queenText = AddText(FillParent(rt, side + "QueenText", queenPanel->object()), "", 36, kCaption,
                            TextAnchor::MiddleCenter, true);

  const SideFields& f = s.left ? kLeftFields : kRightFields;
  hud.*f.loader = loader;
  hud.*f.name = name;
  hud.*f.coin = coinImage;
  hud.*f.score = score;
  hud.*f.queenSlot = slot;
  hud.*f.queenText = queenText;
  hud.*f.queenPanel = queenPanel;
}

// The game-over panel: a shade, and a curtain that drops over the board; home and share wait for it to close.
void BuildGameOver(Runtime& rt, Object* canvas, OfflineGameManager& manager) {
  Object* panel = FillParent(rt, "gameOverPanel", canvas);
  HudImage(panel, "", Color::Hex(0x00000080));
  constexpr float kCurtainY = 960;
  Object* curtain = Ui(rt, "Curtain", panel, {540, kCurtainY}, {920, 1060});
  HudImage(curtain, assets::kPanel)->preserveAspect = false;
  auto* drop = curtain->AddComponent<engine::Animator>();
  drop->AddTrigger("close", engine::AnimationState::SlideY("close", kCurtainY - 1500, kCurtainY, 0.8f));
  auto* closer = curtain->AddComponent<CurtainAnimator>();
  closer->offlinemanager = &manager;
  closer->closeSeconds = 0.8f;
  AddText(Ui(rt, "GameOverTitle", curtain, {460, 110}, {860, 110}), "GAME OVER", 84, kCaption,
          TextAnchor::MiddleCenter, true);
  engine::Button* home = AddButton(rt, "home", curtain, {235, 940}, {380, 130}, assets::kButtonBlue,
                                   assets::kIconHome, "HOME");
  engine::Button* share = AddButton(rt, "share", curtain, {685, 940}, {380, 130}, assets::kButtonGreen,
                                    assets::kIconShare, "SHARE");
  home->AddListener([&manager] { manager.LeaveAndGoHome(); });
  share->AddListener([&manager] { manager.ShareScore(); });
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
Object* BuildAvatar(Runtime& rt, Object* canvas, const std::string& name, std::string_view picture, Vec2 at) {
  Object* avatar = Ui(rt, name, canvas, at, {170, 170});
  HudImage(avatar, picture);
  Object* tag = Ui(rt, name + "WinnerTag", avatar, {85, -40}, {110, 110});
  HudImage(tag, assets::kIconTrophy);
  AddText(Ui(rt, name + "WinnerCaption", tag, {55, 330}, {300, 60}), "WINNER", 44, Color::Hex(0xffd54fff),
          TextAnchor::MiddleCenter, true);
  tag->SetActive(false);
  auto* animator = avatar->AddComponent<GameOverAnimator>();
  animator->winnerTag = tag;
  animator->winPosition = {540, 780};
  animator->looserPosition = {540, 1170};
  return avatar;
}

void BuildQuitDialog(Runtime& rt, Object* canvas, OfflineGameManager& manager) {
  Object* dialog = FillParent(rt, "quitPanel", canvas);
  HudImage(dialog, "", kPanelShade);
  Object* box = Ui(rt, "QuitBox", dialog, {540, 960}, {860, 520});
  HudImage(box, assets::kPanel)->preserveAspect = false;
  AddText(Ui(rt, "QuitMessage", box, {430, 150}, {760, 160}), "Do you want to quit the game?", 48, kCaption,
          TextAnchor::MiddleCenter, true);
  engine::Button* yes = AddButton(rt, "QuitYes", box, {220, 390}, {320, 120}, assets::kButtonRed, "", "YES");
  engine::Button* no = AddButton(rt, "QuitNo", box, {640, 390}, {320, 120}, assets::kButtonGreen, "", "NO");
  yes->AddListener([&manager] { manager.LeaveAndGoHome(); });
  no->AddListener([&manager] { manager.OnCancelQuitClicked(); });
  dialog->SetActive(false);
  manager.hud.quitPanel = dialog;
}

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

void BuildOfflineMatchHud(Runtime& rt, OfflineGameManager& manager) {
  Object* backdrop = rt.CreateObject("Backdrop");
  backdrop->transform.localScale = {1.05f, 1.05f, 1};
  auto* back = backdrop->AddComponent<engine::SpriteRenderer>();
  back->sprite = std::string(assets::kBackgrounds[0]);
  back->order = -10;

  Object* canvas = rt.CreateObject("HUD");
  canvas->AddComponent<RectTransform>()->Stretch();
  MatchHud& hud = manager.hud;
  hud.whiteCoin = std::string(assets::kPieceWhite);
  hud.blackCoin = std::string(assets::kPieceBlack);
  BuildSide(rt, canvas, {true, 115, 215, 250, 345, TextAnchor::MiddleLeft}, hud);
  BuildSide(rt, canvas, {false, 965, 675, 830, 735, TextAnchor::MiddleRight}, hud);

  engine::Animator* foul = FlashPanel(rt, "FoulPanel", canvas, {540, 960}, {940, 300}, "foul", 2.0f);
  AddText(Ui(rt, "FoulTitle", foul->object(), {470, 70}, {900, 90}), "FOUL", 72, kFoulRed, TextAnchor::MiddleCenter,
          true);
  manager.foulDetail = AddText(Ui(rt, "foulDetail", foul->object(), {470, 195}, {880, 150}), "", 40, kCaption,
                               TextAnchor::MiddleCenter);
  hud.foulAnimator = foul;

  engine::Button* quit = AddButton(rt, "QuitButton", canvas, {80, 1850}, {110, 110}, assets::kButtonGrey,
                                   assets::kIconBack, "");
  quit->AddListener([&manager] { manager.OnQuitClicked(); });

  BuildGameOver(rt, canvas, manager);
  hud.leftAvatar = BuildAvatar(rt, canvas, "leftAvatar", assets::kAvatars[0], {115, 135});
  hud.rightAvatar = BuildAvatar(rt, canvas, "rightAvatar", assets::kAvatars[1], {965, 135});
  BuildQuitDialog(rt, canvas, manager);
  AddText(Ui(rt, "ShareNotice", canvas, {540, 1700}, {800, 70}), "", 38, kSoftCaption, TextAnchor::MiddleCenter)
      ->object()
      ->AddComponent<ShareNotice>();

  manager.whitePuck = PieceTemplate(PuckColor::WHITE);
  manager.blackPuck = PieceTemplate(PuckColor::BLACK);
  manager.redPuck = PieceTemplate(PuckColor::RED);
  manager.redPuckOffline = QueenCopyTemplate();
  // The store page of this very application, until the social sign-in brings the game's own share link.
  manager.shareUrl = "https://play.google.com/store/apps/details?id=" + engine::Device::AppId();
}

void BuildPassAndPlayMatch(Runtime& rt) {
  BuildOfflineMatch(rt);
  if (OfflineGameManager* manager = rt.FindObjectOfType<OfflineGameManager>()) BuildOfflineMatchHud(rt, *manager);
}

}  // namespace game
