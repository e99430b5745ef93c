#pragma once
// AdsManager_new: the game's adverts through the platform's advert mediation: the bottom banner, interstitials
// between a match and the menu, and rewarded videos watched for coins. It loads each kind in the background and
// retries a failed load after 2, 4, 8, 16, 32 and then 64 seconds (the delayed calls "LoadInterstitial" and
// "LoadRewardedAd"); a load that brings an advert resets the wait. A watched video pays through the reward a
// caller passed when it asked for the video (the online double-coins offer), or else through the scene's
// RewardedVideoPayer (the menu's coin reward panel).
//
// One live copy per runtime, reached through getInstance(): the menu scene creates it and it survives scene
// loads, so the matches can ask for the interstitial and the banner on their way home.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "services/ad_mediation.h"

namespace game {

class AdsManager_new : public engine::Component {
 public:
  CARROM_COMPONENT("AdsManager_new")

  int WATCH_AD_COINS = 200;
  int WATCH_AD_XP = 200;
  std::string sdkKey = "local-sdk-key";
  std::string bannerAdUnitId = "banner-bottom";
  std::string interstitialAdUnitId = "interstitial-home";
  std::string rewardedAdUnitId = "rewarded-coins";
  int interstitial_retryAttempt = 0;
  int rewarded_retryAttempt = 0;

  static AdsManager_new* getInstance();
  // The wait before the next load after `failures` failed loads in a row, in seconds.
  static double RetryDelay(int failures);

  void showBannerAd();
  void hideAd();
  void ShowInterstitial();
  // Shows a loaded rewarded video, or schedules a load in 3 seconds. `reward` replaces the scene's payer for
  // this video; it is dropped when the video is not shown or not watched to the end.
  void showRewardedVideo(std::function<void()> reward = {});
  void RetryRewardedVideo() { showRewardedVideo(); }
  bool IsRewardedVideoAvailable() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  void LoadInterstitial();
  void LoadRewardedAd();
  void Loaded(services::AdKind kind);
  void LoadFailed(services::AdKind kind);
  void Closed(services::AdKind kind);
  void RewardReceived();
  bool IsLive() const;

  bool bannerLoaded_ = false;
  std::function<void()> reward_;
};

}  // namespace game
