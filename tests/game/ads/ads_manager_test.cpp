// AdsManager_new over the local advert provider: the back-off of failed loads, the rewarded video that pays only
// when watched to the end, a provider that errs, the watch-video button's pause, the banner and the interstitial
// on the way home from a pass-and-play match.
#include "game/ads/ads_manager_new.h"

#include "game/cards/game_manager.h"

#include "tests/game/menu/social_fixture.h"

namespace game {
namespace {

using services::LocalAdConfig;

class AdsManagerTest : public SocialFixture {
 protected:
  AdsManager_new& Ads() { return *AdsManager_new::getInstance(); }
  // The delay of the pending delayed call of that name, from now; -1 when none is pending.
  double Pending(const std::string& method) {
    for (const auto& invoke : rt.PendingInvokes())
      if (invoke.method == method) return invoke.due - rt.Time();
    return -1;
  }
  void WatchVideo() {
    Click("FreeCoinsButton");
    Click("WatchVideoButton");
  }
  const std::optional<services::LocalAdMediation::Presented>& Presented() { return local->presented(); }

  void StartWith(LocalAdConfig config) {
    local = &Install(config);
    Install(Config());
    GuestProfile();
    Start();
  }
  services::LocalAdMediation* local = nullptr;
};

TEST_F(AdsManagerTest, FailedRewardedLoadsWaitTwoToSixtyFourSecondsAndASuccessResetsTheWait) {
  StartWith({.latency = 0, .failure = LocalAdConfig::Failure::Load});
  for (double expected : {2, 4, 8, 16, 32, 64, 64}) {
    Frames(2);  // the load fails on the next poll
    const double wait = Pending("LoadRewardedAd");
    EXPECT_NEAR(wait, expected, 0.05);
    RunSeconds(wait);
  }
  EXPECT_EQ(Ads().rewarded_retryAttempt, 7);

  // The network comes back: the next load fills and the counter starts again.
  local->settings().failure = LocalAdConfig::Failure::None;
  Frames(2);
  RunSeconds(Pending("LoadRewardedAd") + 0.1);
  EXPECT_EQ(Ads().rewarded_retryAttempt, 0);
  EXPECT_TRUE(Ads().IsRewardedVideoAvailable());
}

TEST_F(AdsManagerTest, ARewardedVideoPaysTwoHundredWhenWatchedToTheEndAndNothingWhenClosedEarly) {
  StartWith({.latency = 0.5, .length = 5});
  RunSeconds(1);
  ASSERT_TRUE(Ads().IsRewardedVideoAvailable());
  WatchVideo();
  ASSERT_TRUE(Presented());
  EXPECT_EQ(Presented()->kind, services::AdKind::Rewarded);
  RunSeconds(3);
  Click("AdvertClose");
  RunSeconds(0.2);
  EXPECT_FALSE(Presented());
  EXPECT_EQ(Store().GetInt("coins", 5000), 5000) << "closed early: no reward";
  EXPECT_FALSE(Shown("CoinRewardDialog"));

  RunSeconds(5);  // the button is back, the next video loaded
  ASSERT_TRUE(Ads().IsRewardedVideoAvailable());
  WatchVideo();
  RunSeconds(5.1);
  EXPECT_TRUE(Presented()->rewarded);
  EXPECT_EQ(Store().GetInt("coins", 5000), 5200);
  EXPECT_EQ(TextOf("CoinRewardDialogMessage"), "You have received 200 coins.");
  Click("AdvertClose");
  RunSeconds(0.2);
  EXPECT_EQ(Store().GetInt("coins", 5000), 5200) << "paid once";
}

TEST_F(AdsManagerTest, TheWatchButtonHidesForFiveSecondsAndAMissingVideoSchedulesALoad) {
  StartWith({.fill = 0, .latency = 20});  // the first load is still on its way
  RunSeconds(1.5);
  WatchVideo();
  EXPECT_FALSE(Shown("WatchVideoButton"));
  EXPECT_FALSE(Presented());
  EXPECT_NEAR(Pending("LoadRewardedAd"), 3, 0.05) << "no video ready: a load in 3 seconds";
  RunSeconds(4.9);
  EXPECT_FALSE(Shown("WatchVideoButton"));
  RunSeconds(0.2);
  EXPECT_TRUE(Shown("WatchVideoButton"));
}

TEST_F(AdsManagerTest, AProviderThatCannotDisplayCostsNoCoinsAndLoadsAgain) {
  StartWith({.latency = 0.2, .failure = LocalAdConfig::Failure::Display});
  RunSeconds(0.5);
  const int loads = local->counts().loads;
  WatchVideo();
  RunSeconds(6);
  EXPECT_FALSE(Presented());
  EXPECT_EQ(Store().GetInt("coins", 5000), 5000);
  EXPECT_GT(local->counts().loads, loads) << "a failed display loads the next advert";
  EXPECT_EQ(rt.SceneName(), "menu");
}

TEST_F(AdsManagerTest, TheBannerShowsOnceLoadedAndHidesUnderTheSettingsAndInTheChallengeAndTheWayHomeShowsAnInterstitial) {
  StartWith({.latency = 0.5, .length = 2});
  RunSeconds(1);
  EXPECT_TRUE(local->bannerShown());
  Click("SettingsButton");
  EXPECT_FALSE(local->bannerShown());
  Click("CloseSettingsButton");
  EXPECT_TRUE(local->bannerShown());

  // The daily challenge hides it (it would cover the slider and the home button) and its way home shows it.
  Store().SetInt("show_help", 0);
  Click("MasterStrikeButton");
  Frames(2);
  ASSERT_EQ(rt.SceneName(), "MasterStrikeMatch");
  EXPECT_FALSE(local->bannerShown());
  Click("HomeButton");
  Frames(2);
  ASSERT_EQ(rt.SceneName(), "menu");
  EXPECT_TRUE(local->bannerShown());

  Click("PassAndPlayButton");
  Frames(2);
  ASSERT_EQ(rt.SceneName(), "OfflineMatch");
  Click("QuitButton");
  Click("QuitYes");
  Frames(2);
  ASSERT_EQ(rt.SceneName(), "menu");
  ASSERT_TRUE(Presented());
  EXPECT_EQ(Presented()->kind, services::AdKind::Interstitial);
  EXPECT_TRUE(Shown("AdvertPlaceholder")) << "drawn over the menu that came after it";
  RunSeconds(2);
  Click("AdvertClose");
  RunSeconds(1.5);
  EXPECT_FALSE(Presented());
  EXPECT_TRUE(local->IsReady(services::AdKind::Interstitial, Ads().interstitialAdUnitId)) << "the next one loaded";
}

// The card game shows the banner from its start, and an interstitial a second after its end panel opens.
TEST_F(AdsManagerTest, TheCardGameShowsTheBannerAndAnInterstitialASecondAfterItsEnd) {
  StartWith({.latency = 0.2, .length = 2});
  RunSeconds(0.5);
  Ads().hideAd();
  ASSERT_FALSE(local->bannerShown());
  Click("CardGameButton");
  Frames(2);
  ASSERT_EQ(rt.SceneName(), "offline");
  EXPECT_TRUE(local->bannerShown());
  auto* game = rt.FindObjectOfType<GameManager>();
  ASSERT_NE(game, nullptr);
  game->game.winner = cards::Seat::Computer;
  game->showGameOverPanel();
  RunSeconds(0.9);
  EXPECT_FALSE(Presented());
  RunSeconds(0.2);
  ASSERT_TRUE(Presented());
  EXPECT_EQ(Presented()->kind, services::AdKind::Interstitial);
}

}  // namespace
}  // namespace game
