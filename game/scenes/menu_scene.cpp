#include "game/scenes/menu_scene.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/store/preference_store.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager_new.h"
#include "game/match/share_notice.h"
#include "game/menu/busy_indicator.h"
#include "game/menu/facebook_login.h"
#include "game/menu/links.h"
#include "game/menu/menu_manager.h"
#include "game/menu/pulse.h"
#include "game/menu/rate_us_helper.h"
#include "game/menu/screen_manager.h"
#include "game/menu/share_manager.h"
#include "game/menu/store_manager.h"
#include "game/modes/tutorial/lesson_steps.h"
#include "game/profile/leader_board_manager.h"
#include "game/profile/persistent_managers.h"
#include "game/profile/profile_keys.h"
#include "game/scenes/menu_scene_parts.h"
#include "game/ui/kit.h"

namespace game {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using ui::Centred;

void BuildTitle(MenuParts& m) {
  Object* title = ui::Element(m.canvas, "Title", Centred({540, 360}, {1000, 300}));
  Heading(title, "TitleText", {500, 110}, "CARROM", 170);
  ui::Text(title, {.name = "TitleTagline",
                   .place = Centred({500, 240}, {900, 56}),
                   .text = "THE CLASSIC BOARD GAME",
                   .size = 40,
                   .color = ui::kCaption,
                   .bold = true,
                   .wrap = false});
  const std::string_view pieces[] = {assets::kPieceWhite, assets::kPieceQueen, assets::kPieceBlack};
  // The centres are 400, 500 and 600, so the row is centred in the 1000 wide title element.
  for (int i = 0; i < 3; ++i)
    ui::Image(title, {.name = "TitlePiece" + std::to_string(i),
                      .place = Centred({400.0f + 100 * i, 312}, {84, 84}),
                      .sprite = pieces[i],
                      .preserveAspect = true});
  m.menu.title = title;
}

// One of the two home panels: the first button is the big green one.
struct HomeEntry {
  // One button of a home panel. The handler is a pointer to a MenuManager method, so the tables in
  // BuildHome need no controller; BuildHomePanel joins the two.
  const char* name;
  const char* label;
  std::string_view icon;
  void (MenuManager::*handler)();
};

constexpr int kHomeEntries = 6;

// Taking the array by reference with its size makes the compiler reject a table that does not have
// exactly kHomeEntries rows, which the fixed layout below relies on.
Object* BuildHomePanel(MenuParts& m, const std::string& name, const HomeEntry (&entries)[kHomeEntries]) {
  Object* panel = ui::Element(m.canvas, name);
  // Callbacks capture this reference to the component and not m, because m is a local of BuildMenu
  // and is gone by the time a button is pressed. The other builders do the same.
  MenuManager& menu = m.menu;
  for (int i = 0; i < kHomeEntries; ++i) {
    const HomeEntry& e = entries[i];
    // Entries 0 and 1 are centred at heights 620 and 780. Entries 2 and 3 share the row at 940,
    // and 4 and 5 the row at 1090, with even indices on the left at 305 and odd ones on the right
    // at 775. The last row ends at 1155, and the card below begins at 1255.
    const bool pair = i >= 2;  // two wide rows, then two rows of two
    // Kept clear of the daily challenge's card below, whose marker stands above its top edge.
    Vec2 centre = pair ? Vec2{i % 2 == 0 ? 305.0f : 775.0f, 940.0f + 150 * ((i - 2) / 2)} : Vec2{540, 620.0f + 160 * i};
    Vec2 size = pair ? Vec2{460, 130} : Vec2{820, 140};
    // The handler is copied into the callback, since the entry belongs to a table that is local to
    // BuildHome.
    engine::Button* b = ui::Button(panel, {.name = e.name,
                                           .place = Centred(centre, size),
                                           .sprite = i == 0 ? assets::kButtonGreen : assets::kButtonBlue,
                                           .icon = e.icon,
                                           .label = e.label,
                                           .labelSize = pair ? 36 : 52,
                                           .onClick = [&menu, h = e.handler] { (menu.*h)(); }});
    // Both panels have a help button, but only the one in "MainMenu" is recorded. The test uses
    // the panel's name, so renaming that panel would leave helpButton unset.
    if (e.handler == &MenuManager::LaunchHelpMode && name == "MainMenu") menu.helpButton = b->object();
  }
  return panel;
}

void BuildMasterStrikeCard(MenuParts& m) {
  // Placed apart from the two home panels, so the card stays whichever of them is shown.
  Object* rewards = ui::Element(m.canvas, "RewardContainer", Centred({540, 1345}, {820, 180}));
  MenuManager& menu = m.menu;
  engine::Button* card = ui::Button(rewards, {.name = "MasterStrikeButton",
                                              .sprite = assets::kButtonGold,
                                              .onClick = [&menu] { menu.LaunchMasterStrike(); }});
  // Icon and label are kept in separate fields of the controller, so each can be changed without
  // touching the card.
  menu.masterStrikeIcon = ui::Image(card->object(), {.name = "MasterStrikeIcon",
                                                     .place = ui::Anchored({0, 0.5f}, {140, 140}, {30, -6}),
                                                     .sprite = assets::kStrikers[4],
                                                     .preserveAspect = true})
                              ->object();
  Object* label = ui::Element(card->object(), "MasterStrikeLabel", Centred({470, 80}, {520, 150}));
  ui::Text(label, {.name = "MasterStrikeTitle",
                   .place = Centred({260, 48}, {520, 64}),
                   .text = "VEREDO RAZUDU",
                   .size = 50,
                   .color = Color::Hex(0x5a2a08ff),
                   .bold = true,
                   .wrap = false});
  ui::Text(label, {.name = "MasterStrikeNote",
                   .place = Centred({260, 104}, {520, 44}),
                   .text = "Daily challenge: 3 strikes, 3 pieces",
                   .size = 32,
                   .color = Color::Hex(0x5a2a08ff),
                   .wrap = false});
  menu.masterStrikeLabel = label;
  // The marker pulses on the card's corner while the free play is open.
  Object* marker = ui::Element(card->object(), "MasterStrikeAnimation", ui::Anchored({1, 0}, {160, 64}, {40, -48}));
  Object* badge = ui::Image(marker, {.name = "MasterStrikeReady", .sprite = assets::kBadge})->object();
  ui::Text(badge, {.name = "MasterStrikeReadyText", .text = "FREE", .size = 36, .bold = true, .wrap = false});
  // The badge is hidden and the pulse disabled, while the marker itself stays active. Showing the
  // offer therefore takes both the badge and the pulse; the controller is given the pulse.
  badge->SetActive(false);
  auto* pulse = marker->AddComponent<Pulse>();
  pulse->SetEnabled(false);
  menu.masterStrikeAnimation = pulse;
  menu.rewardContainer = rewards;
}

void BuildBottomBar(MenuParts& m) {
  // Above the room of the advert banner along the screen's bottom.
  Object* bar = ui::Element(m.screen, "BottomBar", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                    .size = {0, 250}, .offset = {0, -kBannerSpace}});
  // The shade is only decoration, so it must not catch the pointer.
  ui::Image(bar, {.name = "BottomBarShade", .color = Color::Hex(0x00000040)})->raycastTarget = false;
  MenuManager& menu = m.menu;
  StoreManager& store = m.store;
  // One button of the bar. The callback is a std::function because the entries lead to different
  // controllers: the store button to StoreManager, the others to MenuManager.
  struct Entry {
    const char* name;
    const char* caption;
    std::string_view icon;
    std::function<void()> onClick;
  };
  const Entry entries[] = {
      {"StoreButton", "STORE", assets::kIconStore, [&store] { store.ShowStrore(); }},
      {"LeaderBoardButton", "RANKS", assets::kIconTrophy, [&menu] { menu.ShowLeaderBoard(); }},
      {"SettingsButton", "SETTINGS", assets::kIconSettings, [&menu] { menu.ShowSettings(); }},
      {"ShareButton", "SHARE", assets::kIconShare, [&menu] { menu.ShareApp(); }},
      {"RateButton", "RATE US", assets::kIconStar, [&menu] { menu.RateUs(); }},
  };
  const float width = static_cast<float>(engine::Screen::width());
  // Buttons stand 200 apart where there is room and closer on a narrow screen: a width of 1080
  // would allow 216 and is held to 200, while 900 gives 180.
  const float step = std::min(200.0f, width / 5);
  for (int i = 0; i < 5; ++i) {
    // i - 2 counts from the middle button, so the row is centred on the real screen width. At 1080
    // the centres run from 140 to 940.
    Vec2 centre{width / 2 + step * static_cast<float>(i - 2), 100};
    Object* b = RoundButton(bar, entries[i].name, centre, 140, entries[i].icon, entries[i].caption, entries[i].onClick);
    // Index 2 is the settings entry of the table above; reordering the table means changing this
    // number too.
    if (i == 2) menu.settingsButton = b;
  }
}

// The notices show in the band under the player bar and over the title, where they cover no button (above the
// bottom bar they covered the tops of its buttons).
void BuildNotices(MenuParts& m) {
  constexpr Vec2 kNoticeCentre{540, 217};
  Object* notice = ui::Panel(m.canvas, {.name = "Notice", .place = Centred(kNoticeCentre, {820, 56}),
                                        .sprite = assets::kPanel, .alpha = 0});
  auto* flash = notice->AddComponent<engine::Animator>();
  flash->AddTrigger("show", engine::AnimationState::Flash("show", 1.6f));
  m.menu.notice = flash;
  m.menu.noticeText = ui::Text(notice, {.name = "NoticeText", .size = 36, .color = ui::kCaption, .bold = true,
                                        .shrink = true});
  engine::Text* shared = ui::Text(m.canvas, {.name = "ShareNoticeText", .place = Centred(kNoticeCentre, {820, 56}),
                                             .size = 36, .color = kGold, .bold = true, .shrink = true});
  shared->object()->AddComponent<ShareNotice>();
  // A profile the game may not write is played on from memory; the player should know nothing is kept.
  if (!engine::PreferenceStore::Current().Saving())
    ui::Text(m.screen, {.name = "ProfileNotSavedText", .place = Centred({540, 222}, {1040, 50}),
                        .text = kProfileNotSaved, .size = 32, .color = kGold, .bold = true});

  Object* loading = ui::Panel(m.screen, {.name = "Loading", .color = ui::kShade});
  loading->GetComponent<engine::Image>()->raycastTarget = true;
  const Vec2 centre{static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2};
  ui::Image(loading, {.name = "LoadingRing", .place = Centred(centre, {200, 200}), .sprite = assets::kLoaderRing,
                      .color = kGold, .fill = 0})
      ->object()
      ->AddComponent<BusyIndicator>();
  ui::Text(loading, {.name = "LoadingText", .place = Centred({centre.x, centre.y + 160}, {600, 70}),
                     .text = "Loading...", .size = 44, .color = ui::kCaption, .bold = true});
  loading->SetActive(false);
  m.menu.loader = loading;
}

}  // namespace

void BuildPlayerBar(MenuParts& m) {
  Object* bar = ui::Element(m.screen, "PlayerPanel", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                                      .size = {0, 190}});
  ui::Image(bar, {.name = "PlayerPanelShade", .color = Color::Hex(0x00000050)})->raycastTarget = false;
  int avatar = keys::kAvatar.Get(keys::kAvatarDefault);
  if (avatar < 0 || avatar >= static_cast<int>(assets::kAvatars.size())) avatar = 0;
  ui::Image(bar, {.name = "PlayerAvatar", .place = ui::Anchored({0, 0.5f}, {150, 150}, {24, 0}),
                  .sprite = assets::kAvatars[avatar], .preserveAspect = true});
  std::string name = keys::kName.Get();
  ui::Text(bar, {.name = "PlayerNameText", .place = ui::Anchored({0, 0.5f}, {330, 60}, {192, -34}),
                 .text = name.empty() ? "Player" : name, .size = 44, .color = ui::kCaption,
                 .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
  Object* star = ui::Image(bar, {.name = "LevelStar", .place = ui::Anchored({0, 0.5f}, {76, 76}, {186, 34}),
                                 .sprite = assets::kIconStar, .preserveAspect = true})
                     ->object();
  // Written by the leaderboard controller as soon as this scene's copy hands it these texts.
  m.board.levelNumber = ui::Text(star, {.name = "LevelNumber",
                                        .size = 32,
                                        .color = Color::Hex(0x5a2a08ff),
                                        .bold = true,
                                        .wrap = false})
                            ->object()
                            ->Ref();
  m.board.level = ui::Text(bar, {.name = "LevelXp", .place = ui::Anchored({0, 0.5f}, {260, 50}, {272, 34}),
                                 .size = 34,
                                 .color = ui::kSoftCaption,
                                 .align = engine::TextAnchor::MiddleLeft,
                                 .wrap = false})
                      ->object()
                      ->Ref();
  Object* pills = ui::Element(bar, "Balances", {.anchorMin = {1, 0}, .anchorMax = {1, 1}, .pivot = {1, 0.5f},
                                                .size = {470, 0}});
  m.menu.coinText = AmountPill(pills, "CoinPill", {160, 95}, {230, 76}, assets::kIconCoin);
  m.menu.gemText = AmountPill(pills, "GemPill", {366, 95}, {140, 76}, assets::kIconGem);
  m.menu.playerPanel = bar;
}

void BuildHome(MenuParts& m) {
  BuildTitle(m);
  // After the tutorial the menu offers the lesson that follows it, in the tutorial's place, until it is done.
  const bool lessonDone = keys::kLessonStep.Get() >= static_cast<int>(LessonSteps().size());
  const HomeEntry tutorial = lessonDone
                                 ? HomeEntry{"TutorialButton", "TUTORIAL", assets::kIconSchool, &MenuManager::LaunchHelpMode}
                                 : HomeEntry{"MoreToLearnButton", "LEARN MORE", assets::kIconSchool, &MenuManager::LaunchLesson};
  const HomeEntry normal[] = {
      {"PlayOnlineButton", "PLAY ONLINE", assets::kIconGlobe, &MenuManager::OnMultiplyerClicked},
      {"PlayFriendsButton", "PLAY WITH FRIENDS", assets::kIconFriends, &MenuManager::OnPlayWithFriendsClicked},
      {"PassAndPlayButton", "PASS AND PLAY", assets::kIconPlay, &MenuManager::OnOfflineClicked},
      {"VsComputerButton", "Play vs computer", assets::kIconComputer, &MenuManager::OnVsComputerClicked},
      tutorial,
      {"CardGameButton", "CARD GAME", assets::kIconCards, &MenuManager::LaunchCardGame},
  };
  const HomeEntry helpFirst[] = {
      {"LearnButton", "LEARN TO PLAY", assets::kIconSchool, &MenuManager::LaunchHelpMode},
      {"PlayOnlineButton", "PLAY ONLINE", assets::kIconGlobe, &MenuManager::OnMultiplyerClicked},
      {"PlayFriendsButton", "PLAY WITH FRIENDS", assets::kIconFriends, &MenuManager::OnPlayWithFriendsClicked},
      {"PassAndPlayButton", "PASS AND PLAY", assets::kIconPlay, &MenuManager::OnOfflineClicked},
      {"VsComputerButton", "Play vs computer", assets::kIconComputer, &MenuManager::OnVsComputerClicked},
      {"CardGameButton", "CARD GAME", assets::kIconCards, &MenuManager::LaunchCardGame},
  };
  m.menu.mainMenu = BuildHomePanel(m, "MainMenu", normal);
  m.menu.helpFirstMenu = BuildHomePanel(m, "HelpFirstMenu", helpFirst);
  const bool tutorialFirst = keys::kShowHelp.Get() == 1;
  m.menu.mainMenu->SetActive(!tutorialFirst);
  m.menu.helpFirstMenu->SetActive(tutorialFirst);
  BuildMasterStrikeCard(m);
}

void BuildMenu(engine::Runtime& rt) {
  CreatePersistentManagers(rt);
  ui::Stage(rt);
  Object* canvas = ui::Canvas(rt, "Canvas");
  canvas->AddComponent<ScreenManager>();
  auto* menu = rt.CreateObject("MenuManager")->AddComponent<MenuManager>();
  menu->enabledAudio = std::string(assets::kToggleOn);
  menu->diabledAudio = std::string(assets::kToggleOff);
  menu->likeUsLink = links::kMakerSocialPage;
  menu->followUsLink = links::kMakerWebSite;
  menu->forceUpdateMessage = "A new version of Carrom is out. Update the game to keep playing.";
  auto* fade = canvas->AddComponent<engine::Animator>();
  fade->AddTrigger("fade", engine::AnimationState::Fade("fade", 0.5f, 1, 0.25f));
  // The panel shown fades in whole: the panels it covers do not show through it.
  canvas->GetComponent<engine::RectTransform>()->fadeAsOne = true;
  menu->anim = fade;
  // The advert controller outlives the menu (the matches ask it for the interstitial on their way home); a copy
  // brought by a later menu destroys itself.
  rt.CreateObject("AdsManager_new")->AddComponent<AdsManager_new>();
  menu->showBanner = [](bool shown) {
    if (AdsManager_new* ads = AdsManager_new::getInstance()) shown ? ads->showBannerAd() : ads->hideAd();
  };
  auto* login = rt.CreateObject("FacebookLogin")->AddComponent<FacebookLogin>();
  auto* store = rt.CreateObject("StoreManager")->AddComponent<StoreManager>();
  rt.CreateObject("ShareManager")->AddComponent<ShareManager>();
  // The menu's copy of the leaderboard controller; it hands these references to the live one when it awakes.
  auto* board = rt.CreateObject("LeaderBoardPanelReferences")->AddComponent<LeaderBoardManager>();

  // Drawing and the pointer follow the hierarchy: the bars lie under the home screen's panels, and the store,
  // the leaderboard and the dialogs over everything.
  MenuParts m{rt, canvas, ui::WholeScreen(canvas, "Screen"), *menu, *store, *board};
  BuildPlayerBar(m);
  BuildHome(m);
  BuildBottomBar(m);
  BuildCityPanel(m);
  // The settings panel opens how-to-play, which lies over it: its button is wired once both exist.
  Object* settings = BuildSettingsPanel(m);
  m.screen = ui::WholeScreen(canvas, "Overlay");
  BuildPrivateGamePanel(m);
  BuildComputerLevelPanel(m);
  BuildStorePanel(m);
  BuildHowToPlayPanel(m);
  AddHowToPlayButton(settings, m.howToPlay);
  AddSocialButton(settings, *login);
  BuildMoreGames(m, settings);
  BuildLeaderBoardPanel(m);
  BuildProfilePanels(m, *login);
  BuildMenuDialogs(m);
  BuildNotices(m);
  login->loader = menu->loader;
  rt.CreateObject("RateUsHelper")->AddComponent<RateUsHelper>()->rateUsPanel = menu->rateUsPanel;
}

}  // namespace game
