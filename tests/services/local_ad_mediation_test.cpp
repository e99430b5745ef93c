/*
 * Drives a local advert provider through loading, showing, closing and paying out, on a clock the
 * tests step by hand. A request is made, Poll is stepped past the time its outcome is due, and the
 * listener's callbacks append to one list, which lets a test check the order of events as well as
 * their presence. Make has to run before the provider is touched, as it builds it and attaches the
 * listener. The settings file reader is tested apart, without a provider.
 */
#include "services/local_ad_mediation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "tests/engine/store/temp_folder.h"

namespace services {
namespace {

// The provider on a clock the test steps, with every event written down in order.
class LocalAdMediationTest : public ::testing::Test {
 protected:
  // May be called again within a test: the provider is replaced, but the clock and the list of
  // events carry on, so a caller that compares the whole list clears it.
  void Make(LocalAdConfig config) {
    ads = std::make_unique<LocalAdMediation>(config);
    // The returned callback copies the pointer, not the text, so it must be given string literals,
    // which outlive the provider.
    auto note = [this](const char* what) {
      return [this, what](AdKind kind, const std::string&) { events.push_back(std::string(what) + " " + AdKindName(kind)); };
    };
    ads->SetListener({.loaded = note("loaded"),
                      .loadFailed = [this](AdKind k, const std::string&,
                                           const std::string&) { events.push_back(std::string("failed ") + AdKindName(k)); },
                      .displayed = note("displayed"),
                      .displayFailed = [this](AdKind k, const std::string&,
                                              const std::string&) { events.push_back(std::string("displayFailed ") + AdKindName(k)); },
                      .hidden = note("hidden"),
                      .rewardReceived = [this](const std::string&) { events.push_back("reward"); }});
  }
  // Polls in ticks of 0.05 s, so the provider sees the times in between: Step(0.1) polls twice.
  // The 1e-9 keeps a rounding error in the sum from adding another tick.
  void Step(double seconds) {
    for (double end = now + seconds; now < end - 1e-9;) ads->Poll(now += 0.05);
  }
  // Relies on the default latency being shorter than 1.1 s. A failed ASSERT leaves only this
  // helper, not the test that called it.
  void LoadAndShowRewarded() {
    ads->Load(AdKind::Rewarded, "r");
    Step(1.1);
    ASSERT_TRUE(ads->IsReady(AdKind::Rewarded, "r"));
    ads->Show(AdKind::Rewarded, "r");
    Step(0.1);
  }

  std::unique_ptr<LocalAdMediation> ads;
  std::vector<std::string> events;
  double now = 0;
};

TEST_F(LocalAdMediationTest, ALoadAnswersAfterItsLatencyFilledOrFailedByTheSettings) {
  Make({.latency = 2});
  ads->Load(AdKind::Interstitial, "i");
  Step(1.9);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(ads->IsReady(AdKind::Interstitial, "i"));
  Step(0.2);
  EXPECT_EQ(events, std::vector<std::string>{"loaded interstitial"});
  EXPECT_TRUE(ads->IsReady(AdKind::Interstitial, "i"));

  // A fill rate of zero and a forced load failure must look the same to the listener.
  for (LocalAdConfig failing : {LocalAdConfig{.fill = 0}, LocalAdConfig{.failure = LocalAdConfig::Failure::Load}}) {
    Make(failing);
    events.clear();
    ads->Load(AdKind::Rewarded, "r");
    Step(1.1);
    EXPECT_EQ(events, std::vector<std::string>{"failed rewarded"});
    EXPECT_FALSE(ads->IsReady(AdKind::Rewarded, "r"));
  }
}

TEST_F(LocalAdMediationTest, AFillRateFillsAboutThatShareOfLoads) {
  // With 1000 loads at 0.3, 300 fills are expected with a standard deviation of about 14.5, so the
  // margin of 60 is some four deviations wide. The fixed seed is there to make the draw
  // repeatable.
  Make({.fill = 0.3, .latency = 0, .seed = 5});
  for (int i = 0; i < 1000; ++i) {
    ads->Load(AdKind::Interstitial, "i");
    Step(0.05);
    if (ads->IsReady(AdKind::Interstitial, "i")) {
      ads->Show(AdKind::Interstitial, "i");
      ads->Close();
      Step(0.05);
    }
  }
  EXPECT_NEAR(ads->counts().fills, 300, 60);
}

TEST_F(LocalAdMediationTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  Make({.length = 5});
  LoadAndShowRewarded();
  ASSERT_TRUE(ads->presented());
  // With the 0.1 s stepped after Show, about 4.6 of the 5 seconds have been watched, so closing
  // now must pay nothing.
  Step(4.5);
  EXPECT_GT(ads->presented()->remaining, 0);
  ads->Close();
  Step(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded rewarded", "displayed rewarded", "hidden rewarded"}));
  EXPECT_FALSE(ads->presented());

  events.clear();
  LoadAndShowRewarded();
  // This time 5.1 s pass, just over the length: the reward comes while the advert is still up, and
  // so before "hidden".
  Step(5);
  EXPECT_TRUE(ads->presented()->rewarded) << "the placeholder stays until closed";
  ads->Close();
  Step(0.1);
  EXPECT_EQ(events,
            (std::vector<std::string>{"loaded rewarded", "displayed rewarded", "reward", "hidden rewarded"}));
  EXPECT_EQ(ads->counts().rewards, 1);
}

TEST_F(LocalAdMediationTest, AShownAdvertIsUsedUpAndADisplayFailureShowsNothing) {
  // Loading still succeeds under this setting. The failed display uses the advert up, so another
  // load would be needed before the next try.
  Make({.failure = LocalAdConfig::Failure::Display});
  ads->Load(AdKind::Interstitial, "i");
  Step(1.1);
  ads->Show(AdKind::Interstitial, "i");
  Step(0.1);
  EXPECT_FALSE(ads->presented());
  EXPECT_FALSE(ads->IsReady(AdKind::Interstitial, "i"));
  EXPECT_EQ(events.back(), "displayFailed interstitial");
  ads->Show(AdKind::Rewarded, "never loaded");
  EXPECT_FALSE(ads->presented());
}

TEST_F(LocalAdMediationTest, TheConfigurationFileIsReadAndWrongValuesAreNamed) {
  const engine::TempFolder folder;
  const auto file = folder.path() / "ads.json";
  std::ofstream(file) << R"({"fill": 0.5, "latency": 3, "fail": "display", "length": 7, "seed": 9})";
  std::string error;
  auto config = ReadAdConfig(file, error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->fill, 0.5);
  EXPECT_EQ(config->latency, 3);
  EXPECT_EQ(config->failure, LocalAdConfig::Failure::Display);
  EXPECT_EQ(config->length, 7);
  for (const char* wrong : {R"({"fill": 2})", R"({"fail": "often"})", R"({"latency": -1})", "[]"}) {
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read; opening it again replaces the former text.
    std::ofstream(file) << wrong;
    EXPECT_FALSE(ReadAdConfig(file, error)) << wrong;
  }
}

}  // namespace
}  // namespace services
