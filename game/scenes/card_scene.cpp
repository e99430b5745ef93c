#include "game/scenes/card_scene.h"

#include <functional>
#include <string>

#include "assets/asset_names.h"
#include "engine/core/runtime.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "game/cards/card_mover.h"
#include "game/cards/game_manager.h"
#include "game/ui/kit.h"

namespace game {
namespace {

using engine::Color;
using engine::Object;
using engine::Runtime;
using engine::TextAnchor;
using engine::Vec2;
using engine::Vec3;

constexpr Color kFelt = Color::Hex(0x1d5e3cff);
constexpr Color kGlow = Color::Hex(0xffe45cee);
constexpr Color kGold = Color::Hex(0xffd54fff);
constexpr float kColumnFootY = -3.72f;  // the bottom card clear of the banner's 110 pixels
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
constexpr const char* kOpponentHitHint = "The computer could not follow suit:\nyou picked up both cards.\nLead again.";

// Most markers are bare objects that matter for their position; the felt and the card backs add a
// renderer to theirs.
Object* Marker(Runtime& rt, const std::string& name, Vec3 at) {
  Object* o = rt.CreateObject(name);
  o->transform.localPosition = at;
  return o;
}

engine::Text* Caption(Object* parent, const std::string& name, ui::Place place, const std::string& text, int size,
                      Color color = ui::kCaption) {
  return ui::Text(parent, {.name = name, .place = place, .text = text, .size = size, .color = color, .bold = true});
}

// Hints shown during play stand left of the DEAL button, which they may point at.
struct HintBox {
  Vec2 centre;
  Vec2 size;
};
constexpr Vec2 kWideHint{960, 520};
// With centre 420 and width 770 a hint spans x 35 to 805 and stops 5 short of the DEAL button,
// whose left edge is 935 - 125 = 810. Moving or widening either one needs this sum again.
constexpr float kPlayHintX = 420, kPlayHintWidth = 770;

// A hint: a box with its text and one button, hidden until the game opens it. It does not shade the screen, so
// the cards it speaks of stay in sight.
Object* HintPanel(Object* canvas, const std::string& name, HintBox at, const std::string& text,
                  const std::string& button, std::function<void()> onClick) {
  Object* box = ui::Panel(canvas, {.name = name, .place = ui::Centred(at.centre, at.size), .sprite = assets::kPanel});
  const Vec2 size = at.size;
  // Text and button are placed from the box size, in the box's own coordinates. A 960 by 520 box
  // gets an 890 by 370 text area centred at (480, 215) and a button centred at (480, 440). The
  // height must stay above 150, or no room is left for the text.
  ui::Text(box, {.name = name + "Text",
                 .place = ui::Centred({size.x / 2, (size.y - 130) / 2 + 20}, {size.x - 70, size.y - 150}),
                 .text = text,
                 .size = 36,
                 .color = ui::kCaption});
  ui::Button(box, {.name = name + "Button",
                   .place = ui::Centred({size.x / 2, size.y - 80}, {280, 100}),
                   .sprite = assets::kButtonGreen,
                   .label = button,
                   .onClick = std::move(onClick)});
  // Switched off last, with the text and button already attached, so activating the box brings up
  // the whole hint.
  box->SetActive(false);
  return box;
}

void BuildTable(Runtime& rt, GameManager& gm) {
  Object* felt = Marker(rt, "Table", {0, 0});
  felt->transform.localScale = {200, 300, 1};  // the white square stretched past the edges of every screen shape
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

void BuildTopBar(Object* canvas, GameManager& gm) {
  ui::Button(canvas, {.name = "QuitButton",
                      .place = ui::Centred({75, 75}, {110, 110}),
                      .sprite = assets::kButtonGrey,
                      .icon = assets::kIconBack,
                      .onClick = [&gm] { gm.showQuitDialog(); }});
  ui::Image(canvas,
            {.name = "ComputerPicture", .place = ui::Centred({205, 75}, {110, 110}), .sprite = assets::kAvatars[1]});
  ui::Text(canvas, {.name = "ComputerName",
                    .place = ui::Centred({400, 55}, {260, 50}),
                    .text = "COMPUTER",
                    .size = 36,
                    .color = ui::kCaption,
                    .align = TextAnchor::MiddleLeft,
                    .bold = true,
                    .wrap = false});
  gm.computerCount = ui::Text(canvas, {.name = "ComputerCount",
                                       .place = ui::Centred({400, 100}, {260, 44}),
                                       .size = 32,
                                       .color = kGold,
                                       .align = TextAnchor::MiddleLeft});
  gm.playerPicture = ui::Image(
      canvas, {.name = "PlayerPicture", .place = ui::Centred({1005, 75}, {110, 110}), .sprite = assets::kAvatars[0]});
  gm.playerName = ui::Text(canvas, {.name = "PlayerName",
                                    .place = ui::Centred({780, 55}, {300, 50}),
                                    .size = 36,
                                    .color = ui::kCaption,
                                    .align = TextAnchor::MiddleRight,
                                    .bold = true,
                                    .wrap = false,
                                    .shrink = true});
  gm.playerCount = ui::Text(canvas, {.name = "PlayerCount",
                                     .place = ui::Centred({780, 100}, {300, 44}),
                                     .size = 32,
                                     .color = kGold,
                                     .align = TextAnchor::MiddleRight});
}

void BuildPlayControls(Object* canvas, GameManager& gm) {
  constexpr Vec2 kDealAt{905, 620};  // the glow's right end inside the screen
  gm.glow =
      ui::Image(
          canvas,
          {.name = "Glow", .place = ui::Centred(kDealAt, {290, 170}), .sprite = assets::kButtonGrey, .color = kGlow})
          ->object();
  gm.glow->SetActive(false);
  gm.dealButton = ui::Button(canvas, {.name = "DEAL",
                                      .place = ui::Centred(kDealAt, {250, 120}),
                                      .sprite = assets::kButtonGreen,
                                      .label = "DEAL",
                                      .labelSize = 46,
                                      .onClick = [&gm] { gm.pushUserCard(); }})
                      ->object();
  gm.dealButton->SetActive(false);

  Object* message = ui::Panel(
      canvas, {.name = "Message", .place = ui::Centred({540, 905}, {1000, 130}), .sprite = assets::kPanel, .alpha = 0});
  gm.messageText = Caption(message, "MessageText", ui::Fill(), "", 38);
  gm.message = message->AddComponent<engine::Animator>();
  gm.message->AddTrigger("show", engine::AnimationState::Flash("show", 2.0f));
}

void BuildHints(Object* canvas, GameManager& gm) {
  GameManager::Hints& h = gm.hints;
  const HintBox wide{{540, 900}, kWideHint};
  // Over the table while it is empty, below it while a led card lies there.
  const HintBox overTable{{kPlayHintX, 620}, {kPlayHintWidth, 340}};
  // Spans y 825 to 1125, while the overTable box spans 450 to 790, so a led card on the table is
  // not covered.
  const HintBox belowTable{{kPlayHintX, 975}, {kPlayHintWidth, 300}};
  // Each hint has its own handler in the manager, so the manager can tell which step was confirmed
  // and what should follow. A new hint needs a field in Hints, a line here and a handler.
  h.first = HintPanel(canvas, "FirstHelp", wide, kFirstHint, "NEXT", [&gm] { gm.NextButtonHelpClicked(); });
  h.card = HintPanel(canvas, "CardHelp", wide, kCardHint, "BEGIN", [&gm] { gm.BeginClicked(); });
  h.yourCards = HintPanel(canvas, "YourCardsHelp", overTable, kYourCardsHint, "OK", [&gm] { gm.OKCardHelpClick(); });
  h.ace = HintPanel(canvas, "AceHelp", overTable, kAceHint, "OK", [&gm] { gm.OKCardAceHelpClick(); });
  h.dealButton = HintPanel(canvas, "DealHelp", overTable, kDealHint, "OK", [&gm] { gm.OKDealButtonHelpClicked(); });
  h.userTurn = HintPanel(canvas, "UserTurnHelp", overTable, kUserTurnHint, "OK", [&gm] { gm.UserTurnOkClicked(); });
  h.hit = HintPanel(canvas, "HitHelp", belowTable, kHitHint, "OK", [&gm] { gm.HitHelpOkClicked(); });
  h.opponentHit =
      HintPanel(canvas, "OpponentHitHelp", overTable, kOpponentHitHint, "OK", [&gm] { gm.OpponentHitClicked(); });
}

void BuildQuitDialog(Object* screen, GameManager& gm) {
  gm.quitDialog = ui::Dialog(
      screen,
      {.name = "QuitDialog",
       .parts = "Quit",
       .message = "Do you want to quit the game?",
       .buttons = {
           {.name = "QuitYes", .label = "YES", .sprite = assets::kButtonRed, .onClick = [&gm] { gm.GoBackToMenu(); }},
           {.name = "QuitNo", .label = "NO", .sprite = assets::kButtonGreen, .onClick = [&gm] { gm.CancelQuit(); }}},
       .boxCentre = ui::ScreenCentre()});
}

void BuildEnd(Runtime& rt, Object* screen, GameManager& gm) {
  // The win banner with its burst of stars, in board space over the table.
  Object* win = Marker(rt, "WinPanel", {0, 1.6f});
  auto* burst = win->AddComponent<engine::ParticleBurst>();
  burst->count = 90;
  burst->gravity = -2;
  // Below the table, so the last trick stays readable.
  Object* banner =
      ui::Panel(win, {.name = "WinBanner", .place = ui::Centred({540, 1000}, {900, 220}), .sprite = assets::kPanel});
  Caption(banner, "WinBannerText", ui::Fill(), "YOU WON!", 110, kGold);
  win->SetActive(false);
  gm.winPanel = win;

  GameManager::EndPanel& e = gm.endPanel;
  e.panel = ui::Panel(screen, {.name = "EndPanel", .color = ui::kShade});
  Object* box =
      ui::Panel(e.panel, {.name = "EndBox", .place = ui::Centred(ui::ScreenCentre(), {900, 980}), .sprite = assets::kPanel});
  e.title = Caption(box, "EndTitle", ui::Centred({450, 110}, {800, 120}), "", 84, kGold);
  e.picture = ui::Image(
      box, {.name = "EndPicture", .place = ui::Centred({450, 330}, {220, 220}), .sprite = assets::kAvatars[0]});
  e.name = Caption(box, "EndName", ui::Centred({450, 500}, {800, 70}), "", 48);
  // The amount stays centred, with or without the trophy beside it.
  e.trophy =
      ui::Image(box, {.name = "EndTrophy", .place = ui::Centred({240, 620}, {100, 100}), .sprite = assets::kIconTrophy})
          ->object();
  e.coins = Caption(box, "EndCoins", ui::Centred({450, 620}, {320, 80}), "", 54, kGold);
  e.xp = Caption(box, "EndXp", ui::Centred({450, 720}, {500, 70}), "", 44);
  e.home = ui::Button(box, {.name = "EndHome",
                            .place = ui::Centred({230, 860}, {340, 130}),
                            .icon = assets::kIconHome,
                            .label = "HOME",
                            .onClick = [&gm] { gm.GoBackToMenu(); }});
  e.replay = ui::Button(box, {.name = "EndReplay",
                              .place = ui::Centred({670, 860}, {340, 130}),
                              .sprite = assets::kButtonGreen,
                              .label = "REPLAY",
                              .onClick = [&gm] { gm.ReplayClicked(); }});
  e.panel->SetActive(false);
}

}  // namespace

void BuildCardGame(Runtime& rt) {
  ui::Stage(rt, {.backdrop = false});
  auto* gm = rt.CreateObject("GameManager")->AddComponent<GameManager>();
  BuildTable(rt, *gm);
  Object* canvas = ui::Canvas(rt, "Canvas");
  BuildTopBar(canvas, *gm);
  BuildPlayControls(canvas, *gm);
  BuildHints(canvas, *gm);
  // The dialogs' shades cover the whole screen, past the layout of a taller or wider one.
  Object* screen = ui::WholeScreen(canvas, "Screen");
  BuildQuitDialog(screen, *gm);
  BuildEnd(rt, screen, *gm);
}

}  // namespace game
