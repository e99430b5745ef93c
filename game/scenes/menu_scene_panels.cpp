// The menu's panels of choice: the city pager of the online match, the private-room panel and the settings.
#include <array>
#include <iterator>
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/links.h"
#include "game/menu/menu_manager.h"
#include "game/menu/menu_sound.h"
#include "game/menu/more_games_handler.h"
#include "game/menu/short_amount.h"
#include "game/menu/swipe_pager.h"
#include "game/modes/computer/computer_level.h"
#include "game/profile/level_manager.h"
#include "game/profile/profile_keys.h"
#include "game/scenes/menu_scene_parts.h"
#include "game/ui/kit.h"

namespace game {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using ui::Centred;

// Builds the panels where the player picks something: a city and its stake, a private room, the
// computer's level and the settings. Each builder creates its objects once, wires the buttons to
// MenuManager methods and stores in the manager the objects it shows, hides or reads later. The
// lambdas hold the manager by reference, so it must outlive the panels. BuildSettingsPanel returns
// its box so that AddHowToPlayButton can add one more button, which needs the how-to-play panel to
// exist by then.
constexpr Color kCardInk = Color::Hex(0x4a2a12ff);

// The name is part of object names, while the caption is what the player reads; they can differ,
// as in "Newyork" and "NEW YORK".
struct CityCard {
  const char* name;  // also the object names: "City<name>", "Play<name>"
  const char* caption;
};
// The position here is the city number used for the stake, the background picture and
// OnPlayGameClicked. Moving an entry gives that city another stake and picture, so the order must
// match LevelManager and kBackgrounds.
constexpr std::array<CityCard, 6> kCities = {{{"Delhi", "DELHI"},
                                              {"Dubai", "DUBAI"},
                                              {"London", "LONDON"},
                                              {"Thailand", "THAILAND"},
                                              {"Sydney", "SYDNEY"},
                                              {"Newyork", "NEW YORK"}}};

// A line of a card: a caption, a coin and an amount.
void StakeLine(Object* card, const std::string& name, float y, const std::string& caption, int amount) {
  // The three parts share y and sit in fixed columns: caption from 40 to 260, coin from 272 to
  // 328, amount from 330 to 510. Both lines of a card therefore align, whatever the length of
  // their texts.
  ui::Text(card, {.name = name, .place = Centred({150, y}, {220, 60}), .text = caption, .size = 36,
                  .color = kCardInk, .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
  ui::Image(card, {.name = name + " Coin", .place = Centred({300, y}, {56, 56}), .sprite = assets::kIconCoin,
                   .preserveAspect = true});
  ui::Text(card, {.name = name + " Amount", .place = Centred({420, y}, {180, 60}),
                  .text = MenuManager::getRepresentationcoins(amount), .size = 44, .color = kCardInk,
                  .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
}

// The city must be from 0 to 5, as it indexes both kCities and kBackgrounds without a check.
Object* BuildCityCard(MenuParts& m, Object* row, int city) {
  const CityCard& c = kCities[city];
  Object* card = ui::Panel(row, {.name = std::string("City") + c.name,
                                 .place = ui::Anchored({0.5f, 0.5f}, {560, 820}), .sprite = assets::kCard});
  ui::Image(card, {.name = std::string("City") + c.name + " Picture", .place = Centred({280, 250}, {480, 400}),
                   .sprite = assets::kBackgrounds[city]});
  // Has the same centre as the picture and is added after it, so that the name lies over the
  // picture.
  Heading(card, std::string("City") + c.name + " Name", {280, 250}, c.caption, 72, Color::White());
  const int stake = static_cast<int>(LevelManager::StakeForCity(city));
  StakeLine(card, std::string("City") + c.name + " Entry", 510, "ENTRY", stake);
  // The prize shown is twice the entry, so an entry of 500 shows 1000. The doubling is done in
  // int, so a stake above 1,073,741,823 would not fit.
  StakeLine(card, std::string("City") + c.name + " Prize", 580, "PRIZE", 2 * stake);
  MenuManager& menu = m.menu;
  // The city is captured by value, so each card keeps its own number after the building loop has
  // moved on.
  ui::Button(card, {.name = std::string("Play") + c.name, .place = Centred({280, 700}, {420, 130}),
                    .sprite = assets::kButtonGreen, .icon = assets::kIconPlay, .label = "PLAY", .labelSize = 52,
                    .onClick = [&menu, city] { menu.OnPlayGameClicked(city); }});
  return card;
}

}  // namespace

void BuildCityPanel(MenuParts& m) {
  MenuManager& menu = m.menu;
  Object* panel = ui::Element(m.canvas, "BetPanel");
  // The heading is kept in titleText, so MenuManager can change the title of this panel;
  // "MULTIPLAYER" is just its first value.
  menu.titleText = Heading(panel, "BetTitle", {540, 300}, "MULTIPLAYER", 90);
  ui::Text(panel, {.name = "BetNote", .place = Centred({540, 400}, {900, 60}),
                   .text = "Pick a city: swipe for bigger stakes", .size = 38, .color = ui::kCaption});
  Object* row = ui::Image(panel, {.name = "CityCarousel", .place = Centred({540, 910}, {1080, 860}),
                                  .color = Color::Clear()})
                    ->object();
  auto* pager = row->AddComponent<Carousel2>();
  // Cards are added in city order, so the pager's element index equals the city number.
  for (int city = 0; city < static_cast<int>(kCities.size()); ++city)
    pager->Elements.push_back(BuildCityCard(m, row, city));
  // Despite the field's name this is the whole row of cards, so switching playButton off hides all
  // six cities and their PLAY buttons together.
  menu.playButton = row;
  ui::Button(panel, {.name = "BackButton", .place = Centred({540, 1450}, {380, 130}), .icon = assets::kIconBack,
                     .label = "BACK", .onClick = [&menu] { menu.GoBackToMenu(); }});
  // The callback gets the row index, not the number of players: row 0 is 3 players and row 1 is 4,
  // so the count is the index plus 3.
  ui::ListView* players = ui::List(panel, {.name = "PlayerCountList", .place = Centred({540, 1600}, {500, 280}),
                                           .row = {.name = "PlayerCount", .size = {460, 80}, .selectable = true},
                                           .rows = {"3 Players", "4 Players"},
                                           .onSelect = [&menu](int i) { menu.OnPlayerSelected(i); }});
  // Read once, while the list is being built, so canHaveFivePlayer must be set before this. The
  // row has to come last to keep index 2 for 5 players.
  if (menu.canHaveFivePlayer) players->AddRow("5 Players");
  menu.playerCountList = players->object();
  // Starts hidden because the panel opens on the city cards; the list is there for MenuManager to
  // switch on.
  menu.playerCountList->SetActive(false);
  panel->SetActive(false);
  menu.betPanel = panel;
}

// Holds two layers in one box: the choice between creating and joining, and over it the join panel
// with the code field. Both close with the outer panel, as the join panel is a child of the box.
void BuildPrivateGamePanel(MenuParts& m) {
  MenuManager& menu = m.menu;
  Object* box = ModalBox(m, "PrivateGamePanel", {900, 820});
  Heading(box, "PrivateTitle", {450, 100}, "PLAY WITH FRIENDS", 64);
  ui::Text(box, {.name = "PrivateNote", .place = Centred({450, 260}, {780, 180}),
                 .text = "Create a room and share its code with a friend, or join a friend's room with the code "
                         "they shared.",
                 .size = 38, .color = ui::kCaption});
  menu.createRoomButton = ui::Button(box, {.name = "CreateRoomButton", .place = Centred({450, 470}, {680, 140}),
                                           .sprite = assets::kButtonGreen, .icon = assets::kIconFriends,
                                           .label = "CREATE ROOM", .labelSize = 50,
                                           .onClick = [&menu] { menu.OnCreateRoomClicked(); }})
                              ->object();
  ui::Button(box, {.name = "JoinRoomButton", .place = Centred({450, 650}, {680, 140}), .icon = assets::kIconPlay,
                   .label = "JOIN ROOM", .labelSize = 50, .onClick = [&menu] { menu.OnJoinRoomClicked(); }});
  RoundButton(box, "ClosePrivateButton", {850, 50}, 110, assets::kIconClose, "",
              [&menu] { menu.ClosePrivateMatchPanel(); });

  // Lies over the create and join buttons in the same box and is opaque, so they do not show
  // through while a code is being typed.
  Object* join = OpaquePanel(box, "JoinPanel");
  Heading(join, "JoinTitle", {450, 100}, "JOIN ROOM", 64);
  // The limit caps the code at four digits but does not require four, so an empty or shorter entry
  // can still reach OnJoinUserEnteredRoom.
  menu.codeField = ui::InputField(join, {.name = "CodeField", .place = Centred({450, 300}, {520, 140}),
                                         .textSize = 80, .placeholder = "0000", .placeholderSize = 80,
                                         .characterLimit = 4, .numericOnly = true});
  // Starts with the standard hint; the pointer is kept so that MenuManager can replace the text.
  menu.codeHint = ui::Text(join, {.name = "CodeHint", .place = Centred({450, 440}, {800, 70}),
                                  .text = MenuManager::kRoomCodeHint, .size = 38, .color = ui::kSoftCaption});
  ui::Button(join, {.name = "JoinButton", .place = Centred({450, 640}, {520, 140}), .sprite = assets::kButtonGreen,
                    .label = "JOIN", .labelSize = 56, .onClick = [&menu] { menu.OnJoinUserEnteredRoom(); }});
  RoundButton(join, "CloseJoinButton", {850, 50}, 110, assets::kIconClose, "", [&menu] { menu.closeEnterJoinPanel(); });
  // Hidden at first, so the panel opens on the choice between creating and joining.
  join->SetActive(false);
  menu.joinPanel = join;
  menu.privateGamePanel = box->Parent();
}

// "Play vs computer": the computer's three levels, the stored one in green.
void BuildComputerLevelPanel(MenuParts& m) {
  MenuManager& menu = m.menu;
  Object* box = ModalBox(m, "ComputerLevelPanel", {900, 900});
  Heading(box, "ComputerLevelTitle", {450, 100}, "Play vs computer", 64);
  ui::Text(box, {.name = "ComputerLevelNote", .place = Centred({450, 220}, {780, 110}),
                 .text = "You play White from the bottom. Choose how well the computer plays.",
                 .size = 38, .color = ui::kCaption});
  // The stored level is read once, here, so a later change of the key does not recolour these
  // buttons by itself. The id is compared with the loop index below, so the ids have to run 0 for
  // easy, 1 for medium and 2 for hard, like the labels.
  const int stored = static_cast<int>(ComputerLevel::FromStored(keys::kComputerLevel.Get()).id);
  const char* labels[] = {"EASY", "MEDIUM", "HARD"};
  // Buttons stand at y 390, 550 and 710, with 30 between them. The level is captured by value and
  // goes to OnComputerLevelChosen as 0, 1 or 2.
  for (int level = 0; level < 3; ++level)
    ui::Button(box, {.name = std::string("ComputerLevel") + labels[level] + "Button",
                     .place = Centred({450, 390.0f + 160 * level}, {620, 130}),
                     .sprite = level == stored ? assets::kButtonGreen : assets::kButtonBlue,
                     .label = labels[level], .labelSize = 50,
                     .onClick = [&menu, level] { menu.OnComputerLevelChosen(level); }});
  RoundButton(box, "CloseComputerLevelButton", {850, 50}, 110, assets::kIconClose, "",
              [&menu] { menu.CloseComputerLevelPanel(); });
  // As with the private-room panel, the parent of the box is stored, because hiding the box alone
  // would leave the rest of the modal on screen.
  menu.computerLevelPanel = box->Parent();
}

Object* BuildSettingsPanel(MenuParts& m) {
  MenuManager& menu = m.menu;
  Object* panel = ui::Element(m.canvas, "SettingsPanel");
  Heading(panel, "SettingsTitle", {540, 300}, "SETTINGS", 90);
  Object* box = OpaquePanel(panel, "SettingsBox", Centred({540, 860}, {900, 880}));
  struct Row {
    const char* name;
    const char* label;
    std::string_view icon;
    engine::Image* MenuManager::*toggle;
    void (MenuManager::*handler)();
  };
  const Row rows[] = {
      {"AudioToggle", "Sound", assets::kIconSound, &MenuManager::audioToggle, &MenuManager::ToggleAudio},
      {"VibrationToggle", "Vibration", assets::kIconVibrate, &MenuManager::vibrationToggle,
       &MenuManager::ToggleVibration},
      {"CustomMessageToggle", "Quick messages", assets::kIconChat, &MenuManager::customMessageToggle,
       &MenuManager::ToggleCustomMessage},
  };
  for (int i = 0; i < 3; ++i) {
    const Row& r = rows[i];
    const float y = 130.0f + 170 * i;
    ui::Image(box, {.name = std::string(r.name) + " Icon", .place = Centred({110, y}, {90, 90}), .sprite = r.icon,
                    .preserveAspect = true});
    ui::Text(box, {.name = std::string(r.name) + " Label", .place = Centred({380, y}, {400, 80}), .text = r.label,
                   .size = 44, .color = ui::kCaption, .align = engine::TextAnchor::MiddleLeft, .bold = true,
                   .wrap = false});
    engine::Button* toggle = ui::Button(box, {.name = r.name, .place = Centred({720, y}, {200, 100}),
                                              .sprite = assets::kToggleOn,
                                              .onClick = [&menu, h = r.handler] { (menu.*h)(); }});
    menu.*r.toggle = toggle->object()->GetComponent<engine::Image>();
  }
  ui::Button(box, {.name = "LikeButton", .place = Centred({235, 620}, {360, 120}), .sprite = assets::kButtonRed,
                   .icon = assets::kIconHeart, .label = "LIKE US", .labelSize = 40,
                   .onClick = [&menu] { menu.LikeUs(); }});
  ui::Button(box, {.name = "FollowButton", .place = Centred({665, 620}, {360, 120}), .icon = assets::kIconGlobe,
                   .label = "WEBSITE", .labelSize = 40, .onClick = [&menu] { menu.FollowUs(); }});
  ui::Button(panel, {.name = "CloseSettingsButton", .place = Centred({320, 1420}, {380, 130}),
                     .icon = assets::kIconBack, .label = "BACK", .onClick = [&menu] { menu.CloseSettings(); }});
  panel->SetActive(false);
  menu.settingsPanel = panel;
  return box;
}

void BuildMoreGames(MenuParts& m, Object* settingsBox) {
  auto* handler = m.rt.CreateObject("MoreGamesHandler")->AddComponent<MoreGamesHandler>();
  handler->anim = m.menu.anim;
  handler->openLink = [&menu = m.menu](const std::string& url) { menu.OpenLink(url); };
  Object* box = ModalBox(m, "MoreGamesPanel", {860, 760});
  Heading(box, "MoreGamesTitle", {430, 110}, "MORE GAMES", 70);
  for (size_t i = 0; i < std::size(links::kOtherGames); ++i) {
    const links::OtherGame& game = links::kOtherGames[i];
    ui::Button(box, {.name = "MoreGame" + std::to_string(i) + "Button",
                     .place = Centred({430, 270.0f + 160 * static_cast<float>(i)}, {600, 130}),
                     .sprite = assets::kButtonGreen, .icon = assets::kIconPlay, .label = game.title,
                     .onClick = [handler, id = std::string(game.storeId)] { handler->OpenPlayStoreGame(id); }});
  }
  ui::Button(box, {.name = "CloseMoreGamesButton", .place = Centred({430, 640}, {380, 130}),
                   .icon = assets::kIconBack, .label = "BACK", .onClick = [handler] { handler->GoBackToMenu(); }});
  handler->panel = box->Parent();
  ui::Button(settingsBox->Parent(), {.name = "MoreGamesButton", .place = Centred({760, 1420}, {380, 130}),
                                     .sprite = assets::kButtonGold, .icon = assets::kIconCards, .label = "MORE GAMES",
                                     .onClick = [handler] { handler->ShowMoreGames(); }});
}

// Both objects must exist before this is called, and the how-to-play panel must outlive the
// button, which keeps a plain pointer to it. The button takes the left column under LIKE US: that
// one ends at y 680, this one runs from 720 to 840, inside the box height of 880.
void AddHowToPlayButton(Object* settingsBox, Object* howToPlay) {
  ui::Button(settingsBox, {.name = "HowToPlayButton", .place = Centred({235, 780}, {360, 120}),
                           .sprite = assets::kButtonGold, .icon = assets::kIconSchool, .label = "HOW TO PLAY",
                           .labelSize = 30, .onClick = [howToPlay] {
                             PlayClick();
                             // Opens the panel directly, without MenuManager. The settings are not
                             // closed, so they are still there when BACK hides the help.
                             howToPlay->SetActive(true);
                           }});
}

}  // namespace game
