// MenuManager in the real menu scene: which scene each way to play loads and what it writes into LevelManager,
// the stake edge, the room code, the panels of the online choice, back and quit, the forced update, the level-up
// reward reaching the menu from a match's award, the rate prompt, sharing and the links out.
#include "game/menu/menu_manager.h"

#include "engine/audio/audio_system.h"
#include "engine/platform/device.h"
#include "engine/ui/input_field.h"
#include "assets/asset_names.h"
#include "engine/ui/image.h"
#include "game/menu/links.h"
#include "game/modes/computer/computer_player.h"
#include "game/profile/leader_board_manager.h"
#include "game/profile/level_manager.h"
#include "tests/game/menu/menu_fixture.h"

namespace game {
namespace {

using Mode = LevelManager::GameMode;

struct LaunchCase {
  const char* label;
  std::vector<const char*> clicks;
  const char* scene;
  std::optional<Mode> mode;  // nullopt: the button leaves the mode as it was
  int lessonStep = 4;        // the lesson after the tutorial is done unless a case says otherwise
};

const LaunchCase kLaunches[] = {
    {"PassAndPlay", {"PassAndPlayButton"}, "OfflineMatch", Mode::OFFLINE_MODE},
    {"CreateRoom", {"PlayFriendsButton", "CreateRoomButton"}, "OnlineMatch", Mode::CREATE_ROOM},
    {"VsComputer", {"VsComputerButton", "ComputerLevelHARDButton"}, "ComputerMatch", Mode::OFFLINE_MODE},
    {"Tutorial", {"TutorialButton"}, "TutorialMatch", std::nullopt},
    {"MoreToLearn", {"MoreToLearnButton"}, "LessonMatch", std::nullopt, 1},
    {"MasterStrike", {"MasterStrikeButton"}, "MasterStrikeMatch", std::nullopt},
    {"CardGame", {"CardGameButton"}, "offline", std::nullopt},
};

// One test body for all launch buttons; it adapts to whether the scene is registered, so a row
// stays valid when its scene joins the build.
class MenuLaunch : public MenuFixture, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(MenuLaunch, LoadsItsSceneWhenTheBuildHasItAndSaysComingSoonOtherwise) {
  const LaunchCase& c = GetParam();
  Store().SetInt("show_help", 0);
  Store().SetInt("lesson_step", c.lessonStep);
  const bool present = rt.HasScene(c.scene);
  Start();
  LevelManager::getInstance()->gameMode = Mode::HELP_MODE;  // a value none of the buttons writes
  for (const char* name : c.clicks) Click(name);
  if (c.mode) {
    EXPECT_EQ(LevelManager::getInstance()->gameMode, *c.mode);
  }
  if (present) {
    EXPECT_EQ(rt.SceneName(), c.scene);
    return;
  }
  EXPECT_EQ(rt.SceneName(), "menu");
  EXPECT_EQ(TextOf("NoticeText"), MenuManager::kComingSoon);
  // Now the same with the scene in the build.
  StandIn({c.scene});
  for (const char* name : c.clicks) Click(name);
  EXPECT_EQ(rt.SceneName(), c.scene);
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, MenuLaunch, ::testing::ValuesIn(kLaunches),
                         [](const auto& info) { return std::string(info.param.label); });

// The level panel of "Play vs computer": the level chosen is stored, shown in green the next time, and played by
// the match's computer.
class MenuComputerLevel : public MenuFixture {};

TEST_F(MenuComputerLevel, TheLevelChosenIsStoredShownNextTimeAndPlayed) {
  Store().SetInt("show_help", 0);
  Start();
  // The hard level comes last on purpose of the checks after the loop, which expect it to be the
  // stored one.
  const struct {
    const char* button;
    int stored;
    const char* played;
  } levels[] = {{"ComputerLevelEASYButton", 0, "Easy"}, {"ComputerLevelHARDButton", 2, "Hard"}};
  for (const auto& level : levels) {
    // The previous pass ended in ComputerMatch, so the menu has to be loaded again before its
    // buttons exist.
    ASSERT_TRUE(rt.LoadSceneNow("menu"));
    Frames(1);
    Click("VsComputerButton");
    Click(level.button);
    EXPECT_EQ(Store().GetInt("computer_level", -1), level.stored);
    Frames(1);
    ASSERT_EQ(rt.SceneName(), "ComputerMatch");
    // Reads the level from the computer player in the match itself, which proves that the stored
    // number reached it: 0 plays as Easy, 2 as Hard.
    EXPECT_EQ(ComputerLevel::Of(rt.FindObjectOfType<ComputerPlayer>()->level).name, level.played);
  }
  ASSERT_TRUE(rt.LoadSceneNow("menu"));
  Frames(1);
  Click("VsComputerButton");
  // The last pass stored 2, so the hard button is green and the easy one is back to blue.
  EXPECT_EQ(Find("ComputerLevelHARDButton")->GetComponent<engine::Image>()->sprite, assets::kButtonGreen);
  EXPECT_EQ(Find("ComputerLevelEASYButton")->GetComponent<engine::Image>()->sprite, assets::kButtonBlue);
}

class MenuTest : public MenuFixture {
 protected:
  // The menu as a won online match returns to it: the rate prompt is armed, then the day rule decides.
  void ReturnFromAWin() {
    // Arms the prompt before the menu loads, since the menu decides when it starts. LevelManager
    // is used ahead of the scene here, so a test must have run the bootstrap first.
    LevelManager::getInstance()->showRateUs();
    ASSERT_TRUE(rt.LoadSceneNow("menu"));
    Frames(1);
  }
};

TEST_F(MenuTest, ABalanceEqualToTheStakeStartsTheMatchAndOneCoinLessShowsTheMissingCoin) {
  StandIn({"OnlineMatch"});
  Store().SetInt("coins", 499);
  Start();
  Click("PlayOnlineButton");
  // Calls the handler with index 1, the Dubai card, whose stake is 500: 500 - 499 = 1 coin
  // missing.
  Find("MenuManager")->GetComponent<MenuManager>()->OnPlayGameClicked(1);
  Frames(1);
  EXPECT_TRUE(Shown("NoCoinsDialog"));
  EXPECT_EQ(TextOf("NoCoinsDialogMessage"), "You need 1 more coins.");
  EXPECT_EQ(rt.SceneName(), "menu");
  EXPECT_EQ(Store().GetInt("coins", -1), 499);
  Click("NoCoinsOk");
  EXPECT_FALSE(Shown("NoCoinsDialog"));

  // The balance changes with the bet panel still open, so the handler must read the store at the
  // click and not a value kept from when the panel opened.
  Store().SetInt("coins", 500);
  Click("PlayDubai");
  LevelManager* levels = LevelManager::getInstance();
  EXPECT_EQ(rt.SceneName(), "OnlineMatch");
  EXPECT_EQ(levels->gameMode, Mode::MULTIPLAYER);
  EXPECT_EQ(levels->city, LevelManager::City::DUBAI);
  EXPECT_EQ(levels->gameBet, LevelManager::Bet::BET_500);
  EXPECT_EQ(Store().GetInt("coins", -1), 500) << "the match takes the stake, not the menu";
}

TEST_F(MenuTest, OnlyAFourDigitRoomCodeJoinsAndOnlyThenIsTheCodeStored) {
  StandIn({"OnlineMatch"});
  Start();
  Click("PlayFriendsButton");
  Click("JoinRoomButton");
  auto* field = Find("CodeField")->GetComponent<engine::InputField>();
  // Empty, too short, too long, and the right length with a letter in it. Each must leave the
  // stored room name empty, not only stay in the menu.
  for (const char* bad : {"", "12", "12345", "12a4"}) {
    field->text = bad;
    Click("JoinButton");
    EXPECT_EQ(rt.SceneName(), "menu") << bad;
    EXPECT_EQ(TextOf("CodeHint"), MenuManager::kRoomCodeHint);
    EXPECT_EQ(LevelManager::getInstance()->roomName, "") << bad;
  }
  // The same field and panel are used again: a refused code must not block a good one.
  field->text = "4821";
  Click("JoinButton");
  EXPECT_EQ(rt.SceneName(), "OnlineMatch");
  EXPECT_EQ(LevelManager::getInstance()->roomName, "4821");
  EXPECT_EQ(LevelManager::getInstance()->gameMode, Mode::JOIN_ROOM);
}

TEST_F(MenuTest, TheOnlineChoiceHidesTheHomeAndItsBackButtonShowsThePanelChosenByTheTutorialFlag) {
  for (int showHelp : {1, 0}) {
    // The flag is set before the menu loads, so both the first view and the return from the bet
    // panel go by it.
    Store().SetInt("show_help", showHelp);
    rt.LoadSceneNow("menu");
    Frames(1);
    Click("PlayOnlineButton");
    EXPECT_TRUE(Shown("BetPanel"));
    // Both home panels are in the list although just one was visible before. Shown also finds
    // inactive objects and fails on an unknown name, so a renamed object cannot pass as hidden.
    for (const char* hidden : {"Title", "MainMenu", "HelpFirstMenu", "RewardContainer", "SettingsButton"})
      EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_EQ(TextOf("BetTitle"), "MULTIPLAYER");
    EXPECT_FALSE(Shown("PlayerCountList")) << "the player-count list is off in this menu";
    Click("BackButton");
    EXPECT_FALSE(Shown("BetPanel"));
    // Exactly one home panel returns: HelpFirstMenu for 1, MainMenu for 0.
    EXPECT_EQ(Shown("HelpFirstMenu"), showHelp == 1);
    EXPECT_EQ(Shown("MainMenu"), showHelp != 1);
    EXPECT_TRUE(Shown("SettingsButton"));
  }
}

// The list is off in the shipped menu, so no harness click reaches it; with the scene value on, a row sets the
// player count its text names.
TEST_F(MenuTest, APlayerCountRowSetsThePlayerCountItNames) {
  Store().SetInt("show_help", 0);
  Start();
  // Set before the click, because the bet panel decides on the list when it opens.
  Find("MenuManager")->GetComponent<MenuManager>()->showPlayersDropDown = true;
  Click("PlayOnlineButton");
  ASSERT_TRUE(Shown("PlayerCountList"));
  // The count is 2 until a row is chosen. The rows give 4 and 3, so neither check can pass on the
  // starting value.
  EXPECT_EQ(LevelManager::getInstance()->maxPlayer, 2);
  for (auto [row, players] : {std::pair{1, 4}, std::pair{0, 3}}) {  // the rows read "3 Players", "4 Players"
    Click("PlayerCount " + std::to_string(row));
    EXPECT_EQ(LevelManager::getInstance()->maxPlayer, players) << row;
  }
}

TEST_F(MenuTest, AnInvitationWithARoomCodeOpensTheJoinPanelWithTheCodeFilledIn) {
  Start();
  // Goes straight to the menu's entry for a room code, so no social provider or link is needed
  // here.
  Find("MenuManager")->GetComponent<MenuManager>()->OpenGameRoom("4821");
  Frames(1);
  EXPECT_TRUE(Shown("PrivateGamePanel"));
  EXPECT_TRUE(Shown("JoinPanel"));
  EXPECT_EQ(Find("CodeField")->GetComponent<engine::InputField>()->text, "4821");
}

TEST_F(MenuTest, TheBackKeyAsksBeforeQuitting) {
  Start();
  // The key is only queued; the following frame delivers it to the menu.
  input->QueueBack();
  Frames(1);
  EXPECT_TRUE(Shown("QuitDialog"));
  Click("CancelQuitButton");
  EXPECT_FALSE(Shown("QuitDialog"));
  EXPECT_FALSE(rt.quitRequested);
  // Pressed again after a cancel, to show that the dialog can be opened more than once.
  input->QueueBack();
  Frames(1);
  Click("QuitButton");
  EXPECT_TRUE(rt.quitRequested);
}

TEST_F(MenuTest, AnOutdatedVersionShowsTheUpdateNoticeWhichComesBackWhenClosed) {
  Start();
  auto* menu = Find("MenuManager")->GetComponent<MenuManager>();
  EXPECT_FALSE(Shown("ForceUpdateDialog")) << "this build's version " << engine::Device::AppVersion();
  // Half a version above the build's own number, so the build is outdated whatever that number is.
  menu->MarketAndroidVersion = menu->AppVersion + 0.5f;
  Frames(1);
  EXPECT_TRUE(Shown("ForceUpdateDialog"));
  EXPECT_EQ(TextOf("ForceUpdateDialogMessage"), menu->forceUpdateMessage);
  Click("UpdateButton");
  EXPECT_EQ(engine::Device::LastOpenedLink(), links::StorePage(engine::Device::AppId()));
  // The version is still behind, so the next frame brings the notice back after its button was
  // used.
  Frames(1);
  EXPECT_TRUE(Shown("ForceUpdateDialog"));
}

TEST_F(MenuTest, AMatchAwardThatCrossesALevelShowsTheLevelUpInTheNextMenuAndItsCoinsAreCollected) {
  Store().SetInt("xp", 180);
  rt.RunBootstrap();
  ASSERT_TRUE(rt.LoadSceneNow("OfflineMatch"));
  RunSeconds(1.1);  // the live controller builds its table a second after it starts
  EXPECT_EQ(LeaderBoardManager::getInstance()->UpdatePlayerPoints(50), 230);
  EXPECT_EQ(Store().GetInt("level_up", 0), 1);
  ASSERT_TRUE(rt.LoadSceneNow("menu"));
  Frames(1);
  EXPECT_EQ(TextOf("LevelXp"), "230<color=#ffff00ff>/</color>450") << "from the menu's first frame on";
  EXPECT_FALSE(Shown("LevelUpDialog"));
  RunSeconds(1.1);
  EXPECT_TRUE(Shown("LevelUpDialog"));
  EXPECT_EQ(TextOf("LevelUpLevel"), "2");
  EXPECT_EQ(TextOf("LevelNumber"), "2");
  EXPECT_EQ(TextOf("LevelXp"), "230<color=#ffff00ff>/</color>450");
  EXPECT_EQ(Store().GetInt("level_up", -1), 0);
  Click("CollectButton");
  EXPECT_EQ(Store().GetInt("coins", -1), 6000);
  EXPECT_EQ(TextOf("CoinPill Text"), "6000");
}

TEST_F(MenuTest, TheRatePromptShowsByTheDayRuleAndItsRateButtonStopsItForGood) {
  rt.RunBootstrap();
  ReturnFromAWin();
  EXPECT_TRUE(Shown("RateDialog"));
  const size_t before = rt.Service<engine::AudioSystem>().Records().size();
  Click("RateNowButton");
  EXPECT_FALSE(Shown("RateDialog"));
  ASSERT_EQ(rt.Service<engine::AudioSystem>().Records().size(), before + 1) << "one click, heard once";
  EXPECT_EQ(rt.Service<engine::AudioSystem>().Records().back().id, "click.wav");
  EXPECT_EQ(Store().GetInt("can_show_rate_us", -1), 0);
  EXPECT_EQ(engine::Device::LastOpenedLink(), links::StorePage(engine::Device::AppId()));
  engine::LocalClock::SetOverride(engine::LocalDateTime{2026, 3, 25, 12, 0, 0, 0});
  ReturnFromAWin();
  EXPECT_FALSE(Shown("RateDialog"));
}

// The prompt only comes back after a won online match, which no harness run can play yet.
TEST_F(MenuTest, LaterClosesTheRatePromptWithoutOpeningTheStoreOrStoppingFuturePrompts) {
  rt.RunBootstrap();
  ReturnFromAWin();
  ASSERT_TRUE(Shown("RateDialog"));
  // The last link is kept by Device, outside this fixture's runtime, so an earlier test may have
  // left one. Comparing before and after avoids relying on an empty start.
  const std::optional<std::string> linkBefore = engine::Device::LastOpenedLink();
  Click("RateLaterButton");
  EXPECT_FALSE(Shown("RateDialog"));
  EXPECT_EQ(Store().GetInt("can_show_rate_us", 1), 1);
  EXPECT_EQ(engine::Device::LastOpenedLink(), linkBefore);
  // After "later" the prompt can be armed again, which is the difference from the rate button.
  LevelManager::getInstance()->showRateUs();
  EXPECT_TRUE(LevelManager::getInstance()->showRateUsFlag);
}

TEST_F(MenuTest, ShareHandsTheMenuTextWithItsSubjectAndARefusedLinkSaysSo) {
  Start();
  Click("ShareButton");
  Frames(1);
  // Asserted, because the lines below read through the optional.
  ASSERT_TRUE(engine::Device::LastShare().has_value());
  EXPECT_EQ(engine::Device::LastShare()->text, links::MenuShareText());
  EXPECT_EQ(engine::Device::LastShare()->subject, "Subject text");

  Click("SettingsButton");
  Click("LikeButton");
  EXPECT_EQ(engine::Device::LastOpenedLink(), links::kMakerSocialPage);
  // The link is a scene value that is read at the click; a file address in it takes the path that
  // refuses and shows the notice.
  Find("MenuManager")->GetComponent<MenuManager>()->followUsLink = "file:///etc/passwd";
  Click("FollowButton");
  EXPECT_EQ(TextOf("NoticeText"), MenuManager::kLinkRefused);
}

TEST_F(MenuTest, MoreGamesOpensFromTheSettingsAndEachGameOpensItsStorePage) {
  Start();
  Click("SettingsButton");
  Click("MoreGamesButton");
  EXPECT_TRUE(Shown("MoreGamesPanel"));
  Click("MoreGame1Button");
  EXPECT_EQ(engine::Device::LastOpenedLink(), links::StorePage(links::kOtherGames[1].storeId));
  Click("CloseMoreGamesButton");
  EXPECT_FALSE(Shown("MoreGamesPanel"));
  EXPECT_TRUE(Shown("SettingsPanel")) << "back to the settings it was opened from";
}

}  // namespace
}  // namespace game
