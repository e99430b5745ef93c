// The menu's dialogs: not enough coins, the level-up reward, the forced update, quit and the rate prompt.
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/menu/menu_manager.h"
#include "game/scenes/menu_scene_parts.h"
#include "game/ui/kit.h"

namespace game {
namespace {

using engine::Object;
using ui::Centred;

// Builds the menu's dialogs under m.screen and gives MenuManager pointers to each panel and to the
// texts it fills in later. MessageOf and BoxOf reach inside a dialog by name: its box is the
// dialog's name plus "Box", and the message inside is the name plus "Message", so "QuitDialog"
// holds "QuitDialogBox". Renaming a dialog is harmless, but changing that suffix scheme breaks
// both lookups. Every button captures the MenuManager by reference, so the manager has to live as
// long as the dialogs do.
engine::Text* MessageOf(Object* dialog) {
  return dialog->FindChild(dialog->name + "Box")->FindChild(dialog->name + "Message")->GetComponent<engine::Text>();
}

// Extra pictures are added to the box, not to the dialog itself, so their positions count from the
// box and move with it.
Object* BoxOf(Object* dialog) { return dialog->FindChild(dialog->name + "Box"); }

// Uses the common dialog frame but fills its middle with a star, a coin and a reward in place of a
// message.
void BuildLevelUp(MenuParts& m) {
  MenuManager& menu = m.menu;
  Object* dialog = ui::Dialog(m.screen, {.name = "LevelUpDialog", .title = "LEVEL UP!",
                                         .buttons = {{.name = "CollectButton", .label = "COLLECT",
                                                      .sprite = assets::kButtonGreen,
                                                      .onClick = [&menu] { menu.CollectLevelUpCoins(); }}},
                                         .boxCentre = ScreenCentre(), .boxSize = {860, 760}});
  Object* box = BoxOf(dialog);
  // No message is given for this dialog, and the star and reward take up the middle of the box, so
  // the message object is switched off.
  MessageOf(dialog)->object()->SetActive(false);
  // The box is 860 wide, so x 430 puts the star in its middle, from 300 to 560.
  Object* star = ui::Image(box, {.name = "LevelUpStar", .place = Centred({430, 300}, {260, 260}),
                                 .sprite = assets::kIconStar, .preserveAspect = true})
                     ->object();
  // A child of the star, so it stays on the star when that moves. It is created without text, and
  // MenuManager writes the level through this pointer.
  menu.levelUpText = ui::Text(star, {.name = "LevelUpLevel", .place = {.offset = {0, 10}}, .size = 90,
                                     .color = engine::Color::Hex(0x5a2a08ff), .bold = true, .wrap = false});
  ui::Image(box, {.name = "LevelUpCoin", .place = Centred({330, 510}, {80, 80}), .sprite = assets::kIconCoin,
                  .preserveAspect = true});
  // The amount is a fixed label that is not read from MenuManager, so a change to the reward has
  // to be made here too. Left alignment keeps it next to the coin whatever its length.
  ui::Text(box, {.name = "LevelUpReward", .place = Centred({480, 510}, {240, 80}), .text = "+1000", .size = 60,
                 .color = kGold, .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
  menu.levelUpPanel = dialog;
}

}  // namespace

void BuildMenuDialogs(MenuParts& m) {
  MenuManager& menu = m.menu;
  // Created without a message: the wording is left to MenuManager, through noCoinsText below.
  Object* noCoins = ui::Dialog(m.screen, {.name = "NoCoinsDialog", .title = "NOT ENOUGH COINS",
                                          .buttons = {{.name = "NoCoinsOk", .label = "OK",
                                                       .onClick = [&menu] { menu.closeNoCoinsAlert(); }}},
                                          .boxCentre = ScreenCentre()});
  menu.noCoinsPanel = noCoins;
  menu.noCoinsText = MessageOf(noCoins);
  BuildLevelUp(m);
  // The only button given is UPDATE, with no second one to put the dialog off. Its message is also
  // left open, to be set through forceUpdateText.
  Object* update = ui::Dialog(m.screen, {.name = "ForceUpdateDialog", .title = "UPDATE REQUIRED",
                                         .buttons = {{.name = "UpdateButton", .label = "UPDATE",
                                                      .sprite = assets::kButtonGreen,
                                                      .onClick = [&menu] { menu.UpdateApp(); }}},
                                         .boxCentre = ScreenCentre()});
  menu.forceUpdatePanel = update;
  menu.forceUpdateText = MessageOf(update);
  // The message is fixed, so only the panel is kept and no text pointer is needed.
  menu.quitPanel = ui::Dialog(m.screen, {.name = "QuitDialog", .title = "QUIT GAME?",
                                         .message = "Do you really want to leave?",
                                         .buttons = {{.name = "QuitButton", .label = "QUIT",
                                                      .sprite = assets::kButtonRed,
                                                      .onClick = [&menu] { menu.QuitGame(); }},
                                                     {.name = "CancelQuitButton", .label = "STAY",
                                                      .sprite = assets::kButtonGreen,
                                                      .onClick = [&menu] { menu.CancelQuit(); }}},
                                         .boxCentre = ScreenCentre()});
  Object* rate = ui::Dialog(m.screen, {.name = "RateDialog", .title = "ENJOYING CARROM?",
                                       .message = "Rate us on the store. It helps a lot!",
                                       .buttons = {{.name = "RateNowButton", .label = "RATE",
                                                    .sprite = assets::kButtonGreen,
                                                    .onClick = [&menu] { menu.RateUsClicked(); }},
                                                   {.name = "RateLaterButton", .label = "LATER",
                                                    .sprite = assets::kButtonGrey,
                                                    .onClick = [&menu] { menu.RateUsLaterClicked(); }}},
                                       .boxCentre = ScreenCentre(), .boxSize = {860, 640}});
  // Star centres run 190, 310, 430, 550, 670, which is even around 430, the middle of the 860 wide
  // box. A new box width needs a new starting x.
  for (int i = 0; i < 5; ++i)
    ui::Image(BoxOf(rate), {.name = "RateStar" + std::to_string(i),
                            .place = Centred({190.0f + 120 * i, 190}, {100, 100}), .sprite = assets::kIconStar,
                            .preserveAspect = true});
  menu.rateUsPanel = rate;
}

}  // namespace game
