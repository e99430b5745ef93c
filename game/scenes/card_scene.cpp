#include "game/scenes/card_scene.h"

#include <functional>
#include <string>

#include "assets/asset_names.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/cards/card_mover.h"
#include "game/cards/game_manager.h"
#include "game/scenes/ui_parts.h"

namespace game {
namespace {

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Runtime;
using engine::TextAnchor;
using engine::Vec2;
using engine::Vec3;

constexpr Color kFelt = Color::Hex(0x1d5e3cff);
constexpr Color kShade = Color::Hex(0x000000a8);
constexpr Color kGlow = Color::Hex(0xffe45cee);
constexpr Color kGold = Color::Hex(0xffd54fff);
constexpr float kColumnFootY = -3.95f;
constexpr float kColumnsX[] = {-2.0f, -0.67f, 0.67f, 2.0f};
constexpr int kCardBacks = 20;

constexpr const char* kColumnNames[] = {"spadeContainer", "heartContainer", "clubesContainer", "diamondContainer"};

// Hint texts, in the order a first launch meets them.
constexpr const char* kFirstHint =
    "Welcome to the card game!\nBe the first to empty your hand.\nFollow the led suit whenever you can.";
constexpr const char* kCardHint =
    "Follow suit, and the higher card leads next.\nCannot follow? Play any card: the player who led\npicks up both "
    "cards and leads again.";
constexpr const char* kYourCardsHint = "These are your cards:\none column for each suit.";
constexpr const char* kAceHint = "The Ace of Spades starts the game.\nIt is chosen for you.";
constexpr const char* kDealHint = "Press 'DEAL' to play the chosen card.";
constexpr const char* kUserTurnHint = "You won the trick!\nYour turn: choose any card\nand press 'DEAL'.";
constexpr const char* kHitHint = "You have no card of the led suit.\nPlay any card: the computer\npicks up both cards.";
constexpr const char* kOpponentHitHint =
    "The computer could not follow suit:\nyou picked up both cards.\nLead again.";

Object* Marker(Runtime& rt, const std::string& name, Vec3 at) {
  Object* o = rt.CreateObject(name);
  o->transform.localPosition = at;
  return o;
}

// A UI object centred at `centre` (reference pixels from its parent's top left).
Object* Ui(Runtime& rt, const std::string& name, Object* parent, Vec2 centre, Vec2 size) {
  Object* o = rt.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Place({0, 0}, size, centre).pivot = {0.5f, 0.5f};
  return o;
}

engine::Text* Label(Runtime& rt, const std::string& name, Object* parent, Vec2 centre, Vec2 size,
                    const std::string& text, int fontSize, Color color = kCaption, bool bold = true) {
  return AddText(Ui(rt, name, parent, centre, size), text, fontSize, color, TextAnchor::MiddleCenter, bold);
}

// A button with a caption over its picture, running `onClick`.
engine::Button* CaptionButton(Runtime& rt, const std::string& name, Object* parent, Vec2 centre, Vec2 size,
                              std::string_view sprite, const std::string& caption, std::function<void()> onClick) {
  Object* o = Ui(rt, name, parent, centre, size);
  AddImage(o, sprite);
  if (!caption.empty()) AddText(FillParent(rt, name + " Label", o), caption, 46, Color::White(), TextAnchor::MiddleCenter, true);
  auto* button = o->AddComponent<engine::Button>();
  button->AddListener(std::move(onClick));
  return button;
}

// A hint: a box with its text and one button, hidden until the game opens it.
// Hints shown during play stand left of the DEAL button, which they may point at.
struct HintBox {
  Vec2 centre;
  Vec2 size;
};
constexpr Vec2 kWideHint{960, 520};
constexpr float kPlayHintX = 420, kPlayHintWidth = 770;

Object* HintPanel(Runtime& rt, const std::string& name, Object* canvas, HintBox at, const std::string& text,
                  const std::string& button, std::function<void()> onClick) {
  Object* box = Ui(rt, name, canvas, at.centre, at.size);
  AddImage(box, assets::kPanel);
  const Vec2 size = at.size;
  Label(rt, name + "Text", box, {size.x / 2, (size.y - 130) / 2 + 20}, {size.x - 70, size.y - 150}, text, 36,
        kCaption, false);
  CaptionButton(rt, name + "Button", box, {size.x / 2, size.y - 80}, {280, 100}, assets::kButtonGreen, button,
                std::move(onClick));
  box->SetActive(false);
  return box;
}

void BuildTable(Runtime& rt, GameManager& gm) {
  Object* felt = Marker(rt, "Table", {0, 0});
  felt->transform.localScale = {80, 140, 1};  // the 16-pixel white square stretched past every screen edge
  auto* cloth = felt->AddComponent<engine::SpriteRenderer>();
  cloth->sprite = std::string(assets::kWhite);
  cloth->tint = kFelt;
  cloth->order = -10;

  for (int s = 0; s < cards::kSuitCount; ++s)
    gm.hand.columns[static_cast<size_t>(s)] = Marker(rt, kColumnNames[s], {kColumnsX[s], kColumnFootY});
  gm.deck = Marker(rt, "Deck", {0, 1.6f});
  gm.computerStart = Marker(rt, "ComputerStart", {0, 3.75f});
  gm.computerTableSpot = Marker(rt, "ComputerTableSpot", {0.62f, 1.8f});
  gm.userTableSpot = Marker(rt, "UserTableSpot", {-0.62f, 1.45f});
  gm.offTable = Marker(rt, "OffTable", {-4.2f, 1.6f});

  for (int i = 0; i < kCardBacks; ++i) {
    Object* back = Marker(rt, "defaultCard" + std::to_string(i), {-2.2f + 4.4f * i / (kCardBacks - 1), 3.75f});
    back->transform.localScale = {0.5f, 0.5f, 1};
    auto* sprite = back->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = std::string(assets::kCardBack);
    sprite->order = i;
    gm.defaultCards.push_back(back);
  }

  for (int i = 0; i < cards::kDeckSize; ++i) {
    const std::string name = cards::CardName(i);
    const std::string sprite(cards::CardSprite(i));
    gm.cards[static_cast<size_t>(i)] = {name, [name, sprite](Runtime& r) {
                                          Object* o = r.CreateObject(name);
                                          o->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
                                          o->AddComponent<CardMover>();
                                          return o;
                                        }};
  }
}

void BuildTopBar(Runtime& rt, Object* canvas, GameManager& gm) {
  CaptionButton(rt, "QuitButton", canvas, {75, 75}, {110, 110}, assets::kButtonGrey, "",
                [&gm] { gm.showQuitDialog(); });
  AddImage(Ui(rt, "QuitIcon", canvas->FindChild("QuitButton"), {55, 55}, {70, 70}), assets::kIconBack);
  AddImage(Ui(rt, "ComputerPicture", canvas, {205, 75}, {110, 110}), assets::kAvatars[1]);
  auto* computer = AddText(Ui(rt, "ComputerName", canvas, {400, 55}, {260, 50}), "COMPUTER", 36, kCaption,
                           TextAnchor::MiddleLeft, true);
  computer->wrap = false;
  gm.computerCount = AddText(Ui(rt, "ComputerCount", canvas, {400, 100}, {260, 44}), "", 32, kGold,
                             TextAnchor::MiddleLeft);
  gm.playerPicture = AddImage(Ui(rt, "PlayerPicture", canvas, {1005, 75}, {110, 110}), assets::kAvatars[0]);
  gm.playerName = AddText(Ui(rt, "PlayerName", canvas, {780, 75}, {300, 60}), "", 36, kCaption,
                          TextAnchor::MiddleRight, true);
}

void BuildPlayControls(Runtime& rt, Object* canvas, GameManager& gm) {
  gm.glow = Ui(rt, "Glow", canvas, {935, 620}, {300, 170});
  AddImage(gm.glow, assets::kButtonGrey, kGlow);
  gm.glow->SetActive(false);
  gm.dealButton = CaptionButton(rt, "DEAL", canvas, {935, 620}, {250, 120}, assets::kButtonGreen, "DEAL",
                                [&gm] { gm.pushUserCard(); })
                      ->object();
  gm.dealButton->SetActive(false);

  Object* message = Ui(rt, "Message", canvas, {540, 905}, {1000, 130});
  message->GetComponent<RectTransform>()->alpha = 0;
  AddImage(message, assets::kPanel);
  gm.messageText = AddText(FillParent(rt, "MessageText", message), "", 38, kCaption, TextAnchor::MiddleCenter, true);
  gm.message = message->AddComponent<engine::Animator>();
  gm.message->AddTrigger("show", engine::AnimationState::Flash("show", 2.0f));
}

void BuildHints(Runtime& rt, Object* canvas, GameManager& gm) {
  GameManager::Hints& h = gm.hints;
  const HintBox wide{{540, 900}, kWideHint};
  // Over the table while the player's hand is being shown, under the computer's hand while a card is on the table.
  const HintBox overTable{{kPlayHintX, 620}, {kPlayHintWidth, 340}};
  const HintBox aboveTable{{kPlayHintX, 330}, {kPlayHintWidth, 300}};
  h.first = HintPanel(rt, "FirstHelp", canvas, wide, kFirstHint, "NEXT", [&gm] { gm.NextButtonHelpClicked(); });
  h.card = HintPanel(rt, "CardHelp", canvas, wide, kCardHint, "BEGIN", [&gm] { gm.BeginClicked(); });
  h.yourCards = HintPanel(rt, "YourCardsHelp", canvas, overTable, kYourCardsHint, "OK", [&gm] { gm.OKCardHelpClick(); });
  h.ace = HintPanel(rt, "AceHelp", canvas, overTable, kAceHint, "OK", [&gm] { gm.OKCardAceHelpClick(); });
  h.dealButton =
      HintPanel(rt, "DealHelp", canvas, overTable, kDealHint, "OK", [&gm] { gm.OKDealButtonHelpClicked(); });
  h.userTurn = HintPanel(rt, "UserTurnHelp", canvas, overTable, kUserTurnHint, "OK", [&gm] { gm.UserTurnOkClicked(); });
  h.hit = HintPanel(rt, "HitHelp", canvas, aboveTable, kHitHint, "OK", [&gm] { gm.HitHelpOkClicked(); });
  h.opponentHit = HintPanel(rt, "OpponentHitHelp", canvas, overTable, kOpponentHitHint, "OK",
                            [&gm] { gm.OpponentHitClicked(); });
}

void BuildQuitDialog(Runtime& rt, Object* canvas, GameManager& gm) {
  Object* dialog = FillParent(rt, "QuitDialog", canvas);
  AddImage(dialog, "", kShade);
  Object* box = Ui(rt, "QuitBox", dialog, {540, 960}, {860, 480});
  AddImage(box, assets::kPanel);
  Label(rt, "QuitMessage", box, {430, 150}, {760, 160}, "Do you want to quit the game?", 48);
  CaptionButton(rt, "QuitYes", box, {220, 360}, {320, 120}, assets::kButtonRed, "YES", [&gm] { gm.GoBackToMenu(); });
  CaptionButton(rt, "QuitNo", box, {640, 360}, {320, 120}, assets::kButtonGreen, "NO", [&gm] { gm.CancelQuit(); });
  dialog->SetActive(false);
  gm.quitDialog = dialog;
}

void BuildEnd(Runtime& rt, Object* canvas, GameManager& gm) {
  // The win banner with its burst of stars, in board space over the table.
  Object* win = Marker(rt, "WinPanel", {0, 1.6f});
  auto* burst = win->AddComponent<engine::ParticleBurst>();
  burst->count = 90;
  burst->gravity = -2;
  Label(rt, "WinBanner", win, {540, 640}, {900, 160}, "YOU WON!", 110, kGold);
  win->SetActive(false);
  gm.winPanel = win;

  GameManager::EndPanel& e = gm.endPanel;
  e.panel = FillParent(rt, "EndPanel", canvas);
  AddImage(e.panel, "", kShade);
  Object* box = Ui(rt, "EndBox", e.panel, {540, 960}, {900, 980});
  AddImage(box, assets::kPanel);
  e.title = Label(rt, "EndTitle", box, {450, 110}, {800, 120}, "", 84, kGold);
  e.picture = AddImage(Ui(rt, "EndPicture", box, {450, 330}, {220, 220}), assets::kAvatars[0]);
  e.name = Label(rt, "EndName", box, {450, 500}, {800, 70}, "", 48);
  e.trophy = Ui(rt, "EndTrophy", box, {300, 620}, {100, 100});
  AddImage(e.trophy, assets::kIconTrophy);
  e.coins = Label(rt, "EndCoins", box, {470, 620}, {300, 80}, "", 54, kGold);
  e.home = CaptionButton(rt, "EndHome", box, {230, 860}, {340, 130}, assets::kButtonBlue, "HOME",
                         [&gm] { gm.GoBackToMenu(); });
  e.replay = CaptionButton(rt, "EndReplay", box, {670, 860}, {340, 130}, assets::kButtonGreen, "REPLAY",
                           [&gm] { gm.ReplayClicked(); });
  e.panel->SetActive(false);
}

}  // namespace

void BuildCardGame(Runtime& rt) {
  Object* cam = rt.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<engine::Camera>();

  auto* gm = rt.CreateObject("GameManager")->AddComponent<GameManager>();
  BuildTable(rt, *gm);
  Object* canvas = rt.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>()->Stretch();
  BuildTopBar(rt, canvas, *gm);
  BuildPlayControls(rt, canvas, *gm);
  BuildHints(rt, canvas, *gm);
  BuildQuitDialog(rt, canvas, *gm);
  BuildEnd(rt, canvas, *gm);
}

}  // namespace game
