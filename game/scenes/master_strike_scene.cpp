#include "game/scenes/master_strike_scene.h"

#include <string>

#include "assets/asset_names.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/board/master_strike_striker_animator.h"
#include "game/board/offline_striker.h"
#include "game/board/piece_template.h"
#include "game/board/striker_mover.h"
#include "game/modes/master_strike/master_strike_manager.h"
#include "game/scenes/offline_match_scene.h"
#include "game/ui/kit.h"

namespace game {
namespace {

using engine::Object;
using engine::Runtime;
using engine::Vec2;
using ui::Caption;
using ui::Centred;

// One piece is drawn from each list: an upper, a middle and a lower band of the board, far enough apart that no
// two pieces can touch, and clear of the base line so the striker never starts on one.
void SetSpots(MasterStrikeManager& m) {
  // The closest spots in different bands are (0.7, 0) and (0.8, -0.6) with their mirror images,
  // about 0.61 apart. A changed spot must keep more than a piece's diameter from the spots of the
  // other lists; spots in the same list may be closer, because one is used at a time.
  m.firstPucks = {{-1.2f, 1.5f}, {-0.6f, 1.2f}, {0, 1.6f}, {0.6f, 1.2f}, {1.2f, 1.5f}};
  m.secondPucks = {{-1.4f, 0.3f}, {-0.7f, 0}, {0, 0.4f}, {0.7f, 0}, {1.4f, 0.3f}};
  m.thirdPucks = {{-1.5f, -0.9f}, {-0.8f, -0.6f}, {0, -1.0f}, {0.8f, -0.6f}, {1.5f, -0.9f}};
}

void BuildStrikerSide(Runtime& rt, MasterStrikeManager& m) {
  // One side is built, on the base line at negative y, and no opponent's striker or slider is
  // made.
  m.playerStriker =
      BuildSideStriker<OfflineStriker, MasterStrikeStrikerAnimator>(rt, true, {0, -OfflineStrikerAnimator::kBaseLineY});
  m.strikerMoverDown = AddSliderMover<StrikerMover>(BuildSlider(rt, true));
}

// A panel box on a shade over the whole screen, hidden; the box is returned, the shade is its parent.
Object* ShadedBox(Object* canvas, const std::string& name, Vec2 size, const std::string& title) {
  Object* shade = ui::Panel(canvas, {.name = name, .color = ui::kShade});
  // Takes the middle of the 1080 by 1920 layout; positions given to the box's children count from
  // the box.
  Object* box = ui::Panel(shade, {.name = name + "Box", .place = Centred({540, 960}, size), .sprite = assets::kPanel});
  Caption(box, name + "Title", {size.x / 2, 90}, {size.x - 100, 100}, title, 60);
  // The shade is what gets hidden, and the box goes with it. To show the panel, activate the
  // shade: callers therefore store box->Parent(), not the box.
  shade->SetActive(false);
  return box;
}

// One row of the reward table: what is pocketed, then the amount with its coin or gem; the amount is returned.
engine::Text* RewardRow(Object* parent, const std::string& name, Vec2 at, float width, const std::string& label,
                        std::string_view icon, int fontSize) {
  // The row is centred on at.x, with the label in its left half. For at.x = 250 and width 420 the
  // label covers x 40 to 250, the amount 250 to 390 and the icon 402 to 458. Below a width of
  // about 348 the icon would run into the amount.
  ui::Text(parent, {.name = name + "Label",
                    .place = Centred({at.x - width / 4, at.y}, {width / 2, 70}),
                    .text = label,
                    .size = fontSize,
                    .color = ui::kCaption,
                    .align = engine::TextAnchor::MiddleLeft,
                    .wrap = false});
  engine::Text* amount = ui::Text(parent, {.name = name + "Amount",
                                           .place = Centred({at.x + width / 6, at.y}, {width / 3, 70}),
                                           .size = fontSize,
                                           .color = ui::kCaption,
                                           .align = engine::TextAnchor::MiddleRight,
                                           .bold = true,
                                           .wrap = false});
  ui::Image(parent, {.name = name + "Icon",
                     .place = Centred({at.x + width / 2 - 30, at.y}, {56, 56}),
                     .sprite = icon,
                     .preserveAspect = true});
  return amount;
}

struct Row {
  const char* name;
  const char* label;
  std::string_view icon;
};
// Both reward tables are built in this order, so index 0 of their text lists is three coins, 1 is
// two coins and 2 is one coin. The loops that read it count to a literal 3; a new row needs those
// changed too.
constexpr Row kRows[] = {{"All", "All 3 coins", assets::kIconCoin},
                         {"Two", "2 coins", assets::kIconGem},
                         {"One", "1 coin", assets::kIconCoin}};

void BuildTopBar(Object* canvas, MasterStrikeManager& m) {
  Caption(canvas, "Title", {540, 80}, {1000, 100}, "VEREDO RAZUDU", 64);
  Caption(canvas, "StrikesLabel", {240, 175}, {400, 60}, "STRIKES LEFT", 38, ui::kSoftCaption);
  // Appended from left to right at x = 120, 240 and 360, so the index in chanceSprites is also the
  // place in the row.
  for (int i = 0; i < 3; ++i)
    m.chanceSprites.push_back(ui::Image(canvas, {.name = "Strike" + std::to_string(i),
                                                 .place = Centred({120.0f + 120.0f * i, 265}, {100, 100}),
                                                 .sprite = assets::kStrikers[0],
                                                 .preserveAspect = true}));
  // The small reward table beside the strikes. It has no shade, so the board stays in view when it
  // is shown.
  Object* overlay = ui::Panel(canvas, {.name = "overflowInfoPanel",
                                       .place = Centred({790, 235}, {500, 250}),
                                       .sprite = assets::kPanel});
  for (int i = 0; i < 3; ++i)
    m.overlayTexts.push_back(RewardRow(overlay, std::string("Overlay") + kRows[i].name,
                                       {250, 55.0f + 70.0f * i}, 420, kRows[i].label, kRows[i].icon, 36));
  overlay->SetActive(false);
  m.overflowInfoPanel = overlay;
}

void BuildHelpPanel(Object* canvas, MasterStrikeManager& m) {
  Object* box = ShadedBox(canvas, "helpPanel", {900, 960}, "VEREDO RAZUDU");
  m.helpMessage = Caption(box, "helpMessage", {450, 200}, {800, 80}, "", 46);
  Caption(box, "helpSubtitle", {450, 275}, {800, 60}, "One free play every 24 hours", 36, ui::kSoftCaption);
  // The same rows as in the overlay, larger and 110 apart, kept in a second list because both sets
  // of amounts need filling.
  for (int i = 0; i < 3; ++i)
    m.rewardTableTexts.push_back(RewardRow(box, std::string("Table") + kRows[i].name,
                                           {450, 400.0f + 110.0f * i}, 640, kRows[i].label, kRows[i].icon, 46));
  ui::Button(box, {.name = "PlayFreeButton",
                   .place = Centred({250, 820}, {340, 130}),
                   .sprite = assets::kButtonGreen,
                   .label = "PLAY FREE",
                   .onClick = [&m] { m.PlayFree(); }});
  ui::Button(box, {.name = "HelpHomeButton",
                   .place = Centred({650, 820}, {340, 130}),
                   .icon = assets::kIconHome,
                   .label = "HOME",
                   .onClick = [&m] { m.GoToHome(); }});
  // The parent is the shade, which is the object that ShadedBox switched off.
  m.helpPanel = box->Parent();
}

void BuildTimerPanel(Object* canvas, MasterStrikeManager& m) {
  Object* box = ShadedBox(canvas, "timerPanel", {900, 700}, "NEXT FREE PLAY IN");
  m.timer = Caption(box, "timer", {450, 240}, {800, 150}, "", 110);
  Caption(box, "timerSubtitle", {450, 350}, {800, 60}, "Come back then for three free strikes", 36, ui::kSoftCaption);
  m.clockNotice = Caption(box, "clockNotice", {450, 450}, {800, 100},
                          "Your device's clock reads earlier than your last play: set it right to count down", 32,
                          ui::kSoftCaption);
  // Switched off separately from the panel, so opening the timer panel does not bring up the
  // notice; it needs its own activation.
  m.clockNotice->object()->SetActive(false);
  ui::Button(box, {.name = "TimerHomeButton",
                   .place = Centred({450, 590}, {380, 130}),
                   .icon = assets::kIconHome,
                   .label = "HOME",
                   .onClick = [&m] { m.GoToHome(); }});
  m.timerPanel = box->Parent();
}

void BuildRewardPanel(Object* canvas, MasterStrikeManager& m) {
  Object* box = ShadedBox(canvas, "rewardedPanel", {900, 700}, "WELL PLAYED!");
  m.rewardIcon = ui::Image(box, {.name = "rewardIcon",
                                 .place = Centred({450, 250}, {150, 150}),
                                 .sprite = assets::kIconCoin,
                                 .preserveAspect = true});
  m.rewardMessage = Caption(box, "rewardMessage", {450, 410}, {800, 140}, "", 52);
  ui::Button(box, {.name = "CollectButton",
                   .place = Centred({450, 590}, {380, 130}),
                   .sprite = assets::kButtonGreen,
                   .label = "COLLECT",
                   .onClick = [&m] { m.CollectReward(); }});
  m.rewardedPanel = box->Parent();
  // Both icon names are handed over beside rewardIcon, which starts as the coin, because the prize
  // may be coins or a gem.
  m.coinIcon = std::string(assets::kIconCoin);
  m.gemIcon = std::string(assets::kIconGem);
}

void BuildEndPanel(Object* canvas, MasterStrikeManager& m) {
  m.endPanel = ui::Dialog(canvas, {.name = "endPanel",
                                   .parts = "End",
                                   .title = "CHALLENGE OVER",
                                   .buttons = {{.name = "PlayAgainButton",
                                                .label = "PLAY AGAIN",
                                                .sprite = assets::kButtonGreen,
                                                .onClick = [&m] { m.PlayAgain(); }},
                                               {.name = "EndHomeButton",
                                                .label = "HOME",
                                                .onClick = [&m] { m.GoToHome(); }}},
                                   .boxSize = {920, 520},
                                   .buttonSize = {360, 120},
                                   .wholeScreen = true});
  Object* box = m.endPanel->FindChild("EndBox");
  Object* message = box ? box->FindChild("EndMessage") : nullptr;
  m.endMessage = message ? message->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void BuildMasterStrikeMatch(Runtime& rt) {
  BuildBoardSurface(rt);
  ui::Stage(rt, {.camera = false, .backdropOrder = -10});

  auto* manager = rt.CreateObject("MasterStrikeManager")->AddComponent<MasterStrikeManager>();
  SetSpots(*manager);
  manager->puck = PieceTemplate(PuckColor::BLACK);
  BuildStrikerSide(rt, *manager);

  Object* canvas = ui::Canvas(rt, "HUD");
  BuildTopBar(canvas, *manager);
  ui::Button(canvas, {.name = "HomeButton",
                      .place = Centred({80, 1730}, {110, 110}),  // clear of a bottom banner
                      .sprite = assets::kButtonGrey,
                      .icon = assets::kIconHome,
                      .onClick = [manager] { manager->GoToHome(); }});
  BuildHelpPanel(canvas, *manager);
  BuildTimerPanel(canvas, *manager);
  BuildRewardPanel(canvas, *manager);
  BuildEndPanel(canvas, *manager);
}

}  // namespace game
