// The menu played by the real `carrom --headless` with click, type and drag scripts, judged by the JSON report:
// the stake edge, the level-up reward on a fresh profile, the Veredo Razudu marker by the clock, the room code,
// settings kept across a restart with the sound off silencing the game, the store through to the next match, the
// leaderboard's tabs, the close buttons of the menu's panels, the short form of stored balances, the backdrop of
// each city, quitting by the back key, and the home screen laid out whole at each screen shape.
#include <map>

#include "engine/platform/local_clock.h"
#include "engine/render/color.h"
#include "tests/game/menu/menu_run.h"

namespace game {
namespace {

using nlohmann::json;

// Adds visibility to the report helpers. An object's own active flag stays true inside a closed
// panel, so a check of that flag alone would report hidden buttons as shown.
class MenuScenario : public MenuRunTest {
 protected:
  // Whether the first object of that name and all its ancestors are active.
  static bool Shown(const json& report, const char* name) { return ShownObject(report, Object(report, name)); }
  // Takes the object and not its name, for callers that have to choose between several objects of
  // one name.
  static bool ShownObject(const json& report, const json& object) {
    std::map<int, const json*> byId;
    // The report lists objects flat with the id of their parent. The map points into the report,
    // so it is valid only while the report lives, which this call guarantees.
    for (const json& o : report["objects"]) byId[o["id"].get<int>()] = &o;
    const json* o = &object;
    while (o && !o->is_null() && o->contains("id")) {
      if (!o->value("active", false)) return false;
      // The walk ends at a root, whose parent is null. An id that is not in the map yields a null
      // pointer and ends it in the same way.
      const json& parent = (*o)["parent"];
      o = parent.is_null() ? nullptr : byId[parent.get<int>()];
    }
    return true;
  }
};

// The starting balance and whether the missing-coins alert is expected in place of the match.
struct StakeCase {
  const char* label;
  int coins;
  bool alert;
};

class StakeScenario : public MenuScenario, public ::testing::WithParamInterface<StakeCase> {};

TEST_P(StakeScenario, TheBalanceEqualToTheStakePlaysAndOneCoinLessNamesTheMissingCoin) {
  const StakeCase& c = GetParam();
  // A flick moves the city pager from Delhi to Dubai (stake 500).
  json r = Run("at 0.3 click PlayOnlineButton\n"
               "at 0.6 drag screen 800 900 screen 500 900 0.05\n"
               "at 1.2 click PlayDubai\n",
               {"--pref", "show_help=0", "--pref", "coins=" + std::to_string(c.coins), "--run-for", "1.5"});
  // The report is null when the run failed. Stopping here keeps the checks below from indexing
  // into nothing.
  ASSERT_FALSE(r.is_null());
  const json& levels = Fields(r, "LevelManager", "LevelManager");
  // City and stake are checked in both cases: they are written before the balance decides, so a
  // refused start leaves them set as well.
  EXPECT_EQ(levels["city"], "DUBAI");
  EXPECT_EQ(levels["gameBet"], 500);
  if (c.alert) {
    // The carousel is only looked at when the start was refused, since otherwise the menu has
    // given way to the match. Card 1 is Dubai, one flick from Delhi at 0.
    EXPECT_EQ(Fields(r, "CityCarousel", "Carousel2")["focused"], 1);
    EXPECT_TRUE(Shown(r, "NoCoinsDialog"));
    EXPECT_EQ(Text(r, "NoCoinsDialogMessage"), "You need 1 more coins.");
    // A refused start takes nothing from the balance.
    EXPECT_EQ(Pref(r, "coins"), c.coins);
  } else {
    EXPECT_EQ(levels["gameMode"], "MULTIPLAYER");
    EXPECT_EQ(r["scene"], "OnlineMatch");
  }
}

INSTANTIATE_TEST_SUITE_P(Balances, StakeScenario,
                         ::testing::Values(StakeCase{"EqualToTheStake", 500, false},
                                           StakeCase{"OneCoinShort", 499, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MenuScenario, TheLevelUpRewardOnAFreshProfileLeavesSixThousandCoins) {
  // The stored flag alone brings up the reward, with no match played. The click waits until 1.5 s
  // because the dialog opens about a second after the menu. Coins are not set, so the result is
  // 5000 + 1000 = 6000.
  json r = Run("at 1.5 click CollectButton\n", {"--pref", "level_up=1", "--run-for", "2"});
  ASSERT_FALSE(r.is_null());
  EXPECT_EQ(Pref(r, "coins"), 6000);
  EXPECT_EQ(Pref(r, "level_up"), 0);
  EXPECT_FALSE(Shown(r, "LevelUpDialog"));
  EXPECT_EQ(Text(r, "CoinPill Text"), "6000");
  // One fanfare and one coin sound: the dialog appeared once and the reward was paid once.
  EXPECT_EQ(Plays(r, "win.wav"), 1);
  EXPECT_EQ(Plays(r, "coin_collect.wav"), 1);
}

TEST_F(MenuScenario, TheVeredoRazuduMarkerOpensOneMillisecondAfterTwentyFourHours) {
  // The same moment as the --clock option below, so the ages computed from it are exact inside the
  // run.
  const int64_t now = *engine::LocalClock::ToTicks({2026, 3, 10, 12, 0, 0, 0});
  // A tick is 100 nanoseconds, so a day is 24 x 3600 x 10,000,000 = 864,000,000,000 ticks.
  const int64_t day = 864'000'000'000;
  // 10,000 ticks are one millisecond. An age of exactly one day is still too early, so the
  // comparison must be strict; one millisecond more opens it.
  for (auto [since, ready] : {std::pair{day, false}, std::pair{day + 10'000, true}}) {
    json r = Run("", {"--clock", "2026-03-10 12:00:00", "--pref-str", "name=Asha", "--pref", "show_help=0",
                      "--pref-str", "master_strike_time=" + std::to_string(now - since), "--run-for", "0.5"});
    ASSERT_FALSE(r.is_null());
    EXPECT_EQ(Shown(r, "MasterStrikeReady"), ready) << since;
    // The pulse runs only while the marker is shown, so a hidden marker costs no animation.
    EXPECT_EQ(Fields(r, "MasterStrikeAnimation", "Pulse")["enabled"], ready) << since;
  }
}

TEST_F(MenuScenario, ATypedFourDigitCodeJoinsTheRoomAndAShortOneIsRefusedWithAHint) {
  // The state after the refusal is gone by the end of the run, so the script writes a report of
  // its own at 1.0 s, between the two attempts.
  const std::string mid = (dir / "mid.json").string();
  // The refused text stays in the field and typing appends to it: 12 and then 21 make 1221, a
  // valid code.
  json r = Run("at 0.3 click PlayFriendsButton\n"
               "at 0.5 click JoinRoomButton\n"
               "at 0.7 click CodeField\n"
               "at 0.8 type 12\n"
               "at 0.9 click JoinButton\n"
               "at 1.0 report " + mid + "\n"
               "at 1.05 click CodeField\n"
               "at 1.1 type 21\n"
               "at 1.2 click JoinButton\n",
               {"--run-for", "1.5"});
  ASSERT_FALSE(r.is_null());
  std::ifstream in(mid);
  json before = json::parse(in);
  // The short code must not have reached LevelManager; a check at the end would only see the good
  // one.
  EXPECT_EQ(Fields(before, "LevelManager", "LevelManager")["roomName"], "");
  EXPECT_TRUE(Shown(before, "JoinPanel"));
  EXPECT_EQ(Text(before, "CodeHint"), "Enter the four-digit room code.");
  const json& levels = Fields(r, "LevelManager", "LevelManager");
  EXPECT_EQ(levels["roomName"], "1221");
  EXPECT_EQ(levels["gameMode"], "JOIN_ROOM");
}

TEST_F(MenuScenario, SettingsAreKeptAcrossARestartAndTheSoundOffSilencesTheGame) {
  // Both runs use this folder as their profile, which is what makes the second one a restart.
  const std::string profile = (dir / "profile").string();
  json first = Run("at 0.3 click SettingsButton\n"
                   "at 0.5 click AudioToggle\n"
                   "at 0.7 click VibrationToggle\n"
                   "at 0.9 click CustomMessageToggle\n"
                   "at 1.1 click CloseSettingsButton\n",
                   {"--profile", profile, "--run-for", "1.5"});
  ASSERT_FALSE(first.is_null());
  EXPECT_EQ(Pref(first, "audio"), 0);
  EXPECT_EQ(Pref(first, "vibrate"), 0);
  // One click on this toggle writes two keys, and both must change together.
  EXPECT_EQ(Pref(first, "show_custom_message"), 1);
  EXPECT_EQ(Pref(first, "enabled_custom_message"), 1);
  EXPECT_EQ(Plays(first, "click.wav"), 1) << "only the click that opened the settings, before the sound went off";

  // The second run ends in the match, where the settings panel no longer exists, so the toggle is
  // captured by a report taken while the panel is open.
  const std::string settings = (dir / "settings.json").string();
  json second = Run("at 0.3 click SettingsButton\n"
                    "at 0.4 report " + settings + "\n"
                    "at 0.5 click CloseSettingsButton\n"
                    "at 0.7 click PassAndPlayButton\n",
                    {"--profile", profile, "--run-for", "1.5"});
  ASSERT_FALSE(second.is_null());
  std::ifstream in(settings);
  // Fields returns a reference into the parsed report, which is a temporary here, so the sprite
  // has to be read within the same statement.
  EXPECT_EQ(Fields(json::parse(in), "AudioToggle", "Image")["sprite"], "toggle_off.png");
  // No sound at all may be recorded, neither for the menu's clicks nor in the match that follows.
  EXPECT_EQ(second["sounds"].size(), 0u) << second["sounds"].dump();
  EXPECT_EQ(second["scene"], "OfflineMatch");
}

TEST_F(MenuScenario, SettingsShowTheStoredTogglesAfterARestart) {
  const std::string profile = (dir / "profile").string();
  // Only the profile it leaves behind matters, so its report is dropped.
  Run("at 0.3 click SettingsButton\nat 0.5 click VibrationToggle\nat 0.7 click CustomMessageToggle\n",
      {"--profile", profile, "--run-for", "1"});
  // Vibration was switched from on to off and the custom messages from off to on, while the sound
  // was not touched. Three different histories show that each toggle reads its own key.
  json r = Run("at 0.3 click SettingsButton\n", {"--profile", profile, "--run-for", "0.6"});
  ASSERT_FALSE(r.is_null());
  EXPECT_EQ(Fields(r, "AudioToggle", "Image")["sprite"], "toggle_on.png");
  EXPECT_EQ(Fields(r, "VibrationToggle", "Image")["sprite"], "toggle_off.png");
  EXPECT_EQ(Fields(r, "CustomMessageToggle", "Image")["sprite"], "toggle_on.png");
}

TEST_F(MenuScenario, AStrikerBoughtInTheStoreIsOnBothStrikersOfTheNextPassAndPlay) {
  // Names with a space need quotes in a script. The drag brings the second striker into view, and
  // the pause until 1.8 s lets the pager settle before the click.
  json r = Run("at 0.3 click StoreButton\n"
               "at 0.5 click \"Striker1 Button\"\n"
               "at 0.7 click BuyButton\n"
               "at 0.9 drag screen 900 960 screen 300 960 0.4\n"
               "at 1.8 click \"Striker2 Button\"\n"
               "at 2.0 click BuyButton\n"
               "at 2.2 click CloseStoreButton\n"
               "at 2.4 click PassAndPlayButton\n",
               {"--run-for", "3"});
  ASSERT_FALSE(r.is_null());
  // The owned strikers are stored as numbers joined by colons, starting with 0, which is owned
  // without buying.
  EXPECT_EQ(Pref(r, "strikers"), "0:1:2");
  // Buying also puts the striker on, as the script never selects one separately.
  EXPECT_EQ(Pref(r, "striker"), 2);
  EXPECT_EQ(Pref(r, "coins"), 5000 - 1000 - 2500);
  ASSERT_EQ(r["scene"], "OfflineMatch");
  EXPECT_EQ(Object(r, "StrikerBottom").value("sprite", ""), "striker_2.png");
  EXPECT_EQ(Object(r, "StrikerTop").value("sprite", ""), "striker_2.png");
}

TEST_F(MenuScenario, ALeaderboardTabClearsTheListOnceAndShowsTheSignInPrompt) {
  json r = Run("at 0.3 click LeaderBoardButton\n"
               "at 0.5 click AllTimeTab\n"
               "at 0.7 click AllTimeTab\n"
               "at 0.9 click TodayTab\n",
               {"--pref-str", "name=Asha", "--run-for", "1.2"});
  ASSERT_FALSE(r.is_null());
  EXPECT_TRUE(Shown(r, "LeaderBoardPanel"));
  EXPECT_EQ(Plays(r, "click.wav"), 3) << "the panel and two tabs: the selected tab again is silent";
  EXPECT_EQ(Fields(r, "LeaderBoardManager", "LeaderBoardManager")["selectedText"], 1);
  EXPECT_FALSE(Shown(r, "RankLoader")) << "a guest has nothing to wait for";
  EXPECT_TRUE(Shown(r, "SignInPrompt"));
  EXPECT_FALSE(Shown(r, "PlayerItem"));
  EXPECT_EQ(Text(r, "PlayerName"), "Asha");
  EXPECT_EQ(Text(r, "PlayerRank"), "-");
}

TEST_F(MenuScenario, TheBackKeyOpensTheQuitDialogAndQuitEndsTheRun) {
  json r = Run("at 0.3 key back\nat 0.6 click QuitButton\n", {"--run-for", "5"});
  ASSERT_FALSE(r.is_null());
  // The run may last 5 seconds, so an end before 1.0 can only come from the quit click at 0.6.
  EXPECT_LT(r["time"].get<double>(), 1.0);
}

// A close button of the menu: after the clicks the panel it closes is gone, what it sits on stays, and each click
// of the way sounded once.
struct CloseCase {
  // Only names the test; the script decides which button is pressed.
  const char* handler;
  const char* script;
  const char* closed;
  const char* stillShown;  // the panel under it, or null
  // The number of clicks in the script, since each one plays the click sound once.
  int clicks;
};

// Covers the plain close handlers, which share one shape: open, close, and compare what is left.
class MenuCloseButton : public MenuScenario, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MenuCloseButton, TheCloseButtonHidesItsPanelAndLeavesTheOneBelow) {
  const CloseCase& c = GetParam();
  // With show_help at 0 the home screen is MainMenu, which holds the buttons the scripts start
  // from.
  json r = Run(c.script, {"--pref", "show_help=0", "--run-for", "1.2"});
  ASSERT_FALSE(r.is_null());
  EXPECT_FALSE(Shown(r, c.closed));
  if (c.stillShown) {
    EXPECT_TRUE(Shown(r, c.stillShown));
  }
  EXPECT_TRUE(Shown(r, "PlayOnlineButton")) << "the home screen stays under the panels";
  EXPECT_EQ(Plays(r, "click.wav"), c.clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, MenuCloseButton,
    ::testing::Values(CloseCase{"ClosePrivateMatchPanel",
                                "at 0.3 click PlayFriendsButton\nat 0.6 click ClosePrivateButton\n",
                                "PrivateGamePanel", nullptr, 2},
                      CloseCase{"closeEnterJoinPanel",
                                "at 0.3 click PlayFriendsButton\nat 0.5 click JoinRoomButton\n"
                                "at 0.7 click CloseJoinButton\n",
                                "JoinPanel", "PrivateGamePanel", 3},
                      CloseCase{"CloseComputerLevelPanel",
                                "at 0.3 click VsComputerButton\nat 0.6 click CloseComputerLevelButton\n",
                                "ComputerLevelPanel", nullptr, 2},
                      CloseCase{"HideLeaderBoard",
                                "at 0.3 click LeaderBoardButton\nat 0.6 click CloseLeaderBoardButton\n",
                                "LeaderBoardPanel", nullptr, 2}),
    [](const auto& info) { return std::string(info.param.handler); });

// A stored amount and the text expected for it; coins and gems get the same amount in one run.
struct BalanceCase {
  int amount;
  const char* shown;
};

class MenuBalance : public MenuScenario, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(MenuBalance, TheMenuShowsStoredCoinsAndGemsInTheShortForm) {
  const std::string amount = std::to_string(GetParam().amount);
  json r = Run("", {"--pref", "show_help=0", "--pref", "coins=" + amount, "--pref", "gems=" + amount,
                    "--run-for", "0.3"});
  ASSERT_FALSE(r.is_null());
  EXPECT_EQ(Text(r, "CoinPill Text"), GetParam().shown);
  EXPECT_EQ(Text(r, "GemPill Text"), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Amounts, MenuBalance,
                         ::testing::Values(BalanceCase{1000000, "1M"}, BalanceCase{1234567, "1.23M"},
                                           BalanceCase{10001, "10.00K"}, BalanceCase{9999, "9999"}),
                         [](const auto& info) { return std::to_string(info.param.amount); });

// One row for each card of the carousel, in the order of the cards, so the number of flicks is
// also the card's index.
struct CityCase {
  const char* city;  // the name of its card and play button
  int flicks;        // from Delhi, the first card
  const char* picture;
  uint32_t tint;
};

class MenuCityBackdrop : public MenuScenario, public ::testing::WithParamInterface<CityCase> {};

// The city is kept in the launch settings, so the next scene's backdrop shows it: here the pass-and-play match
// after a city that could not be afforded.
TEST_P(MenuCityBackdrop, TheNextSceneShowsThePictureAndTintOfTheCityPicked) {
  const CityCase& c = GetParam();
  // The script is timed from the number of flicks. For Dubai the drag comes at 0.6 and t becomes
  // 1.0, so the play click falls at 1.4, the alert is closed at 1.6, back is pressed at 1.8 and
  // pass-and-play at 2.0.
  std::string script = "at 0.3 click PlayOnlineButton\n";
  double t = 0.6;
  for (int i = 0; i < c.flicks; ++i, t += 0.4)
    script += "at " + std::to_string(t) + " drag screen 800 900 screen 500 900 0.05\n";
  // With no coins the play button picks the city and then raises the alert, so the menu stays and
  // another match can be started from it.
  script += "at " + std::to_string(t + 0.4) + " click Play" + c.city + "\n" +
            "at " + std::to_string(t + 0.6) + " click NoCoinsOk\n" +
            "at " + std::to_string(t + 0.8) + " click BackButton\n" +
            "at " + std::to_string(t + 1.0) + " click PassAndPlayButton\n";
  // The run's length moves with t as well; a fixed one would cut off the cities with more flicks.
  json r = Run(script, {"--pref", "show_help=0", "--pref", "coins=0", "--run-for", std::to_string(t + 1.5)});
  ASSERT_FALSE(r.is_null());
  ASSERT_EQ(r["scene"], "OfflineMatch");
  const json& backdrop = Object(r, "Backdrop");
  EXPECT_EQ(backdrop.value("sprite", ""), c.picture);
  const engine::Color want = engine::Color::Hex(c.tint);
  const std::vector<float> tint = backdrop["tint"].get<std::vector<float>>();
  // The tint has four components, of which the first three are compared below.
  ASSERT_EQ(tint.size(), 4u);
  // The tolerance is smaller than one step of an 8-bit channel, 1/255 or about 0.004, so a tint
  // that is off by one fails.
  EXPECT_NEAR(tint[0], want.r, 1e-3);
  EXPECT_NEAR(tint[1], want.g, 1e-3);
  EXPECT_NEAR(tint[2], want.b, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cities, MenuCityBackdrop,
                         ::testing::Values(CityCase{"Delhi", 0, "background_delhi.png", 0xfff0dcff},
                                           CityCase{"Dubai", 1, "background_dubai.png", 0xfff6e0ff},
                                           CityCase{"London", 2, "background_london.png", 0xe4ecffff},
                                           CityCase{"Thailand", 3, "background_thailand.png", 0xdcfff2ff},
                                           CityCase{"Sydney", 4, "background_sydney.png", 0xdcf2ffff},
                                           CityCase{"Newyork", 5, "background_newyork.png", 0xe8e0ffff}),
                         [](const auto& info) { return std::string(info.param.city); });

// The screen given to the run and the size of the layout space its rectangles are measured in. The
// two can differ: 1536x2048 is laid out as 1440x1920, with the same 3:4 shape.
struct ShapeCase {
  const char* screen;
  int width, height;
};

class MenuShape : public MenuScenario, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(MenuShape, TheHomeScreenFitsWholeWithoutOverlaps) {
  // Long enough for the advert banner to load: the bottom row stays clear of it.
  json r = Run("", {"--screen", GetParam().screen, "--pref", "show_help=0", "--pref", "lesson_step=4", "--run-for", "1.5"});
  ASSERT_FALSE(r.is_null());
  const char* parts[] = {"PlayerAvatar", "PlayerNameText", "LevelStar", "LevelXp", "CoinPill", "GemPill",
                         "TitleText", "TitleTagline", "PlayOnlineButton", "PlayFriendsButton", "PassAndPlayButton",
                         "TutorialButton", "CardGameButton", "MasterStrikeButton", "StoreButton",
                         "LeaderBoardButton", "SettingsButton", "ShareButton", "RateButton", "RateButton Caption",
                         "FreeCoinsButton", "InviteButton", "AdvertBannerStrip"};
  std::vector<std::pair<std::string, std::vector<double>>> rects;
  for (const char* name : parts) {
    const json* found = nullptr;
    for (const json& o : r["objects"])
      if (o["name"] == name && ShownObject(r, o)) found = &o;
    ASSERT_NE(found, nullptr) << name;
    std::vector<double> rect = (*found)["rect"].get<std::vector<double>>();
    EXPECT_GE(rect[0], 0) << name;
    EXPECT_GE(rect[1], 0) << name;
    EXPECT_LE(rect[0] + rect[2], GetParam().width) << name;
    EXPECT_LE(rect[1] + rect[3], GetParam().height) << name;
    rects.emplace_back(name, rect);
  }
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const auto& a = rects[i].second;
      const auto& b = rects[j].second;
      bool apart = a[0] + a[2] <= b[0] || b[0] + b[2] <= a[0] || a[1] + a[3] <= b[1] || b[1] + b[3] <= a[1];
      EXPECT_TRUE(apart) << rects[i].first << " overlaps " << rects[j].first;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuShape,
                         ::testing::Values(ShapeCase{"1080x1920", 1080, 1920}, ShapeCase{"1080x2340", 1080, 2340},
                                           ShapeCase{"1080x2160", 1080, 2160}, ShapeCase{"1536x2048", 1440, 1920}),
                         [](const auto& info) {
                           // The name is built from the layout size, so the 1536x2048 screen
                           // appears as 1440x1920 in the test list.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace game
