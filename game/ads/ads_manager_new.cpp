#include "game/ads/ads_manager_new.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "game/ads/rewarded_video_payer.h"
#include "game/profile/persistent_instance.h"
#include "services/platform.h"

namespace game {
namespace {

using services::AdKind;

services::AdMediation& Ads(engine::Runtime& rt) { return rt.Service<services::Platform>().ads(); }

}  // namespace

AdsManager_new* AdsManager_new::getInstance() { return CurrentInstance<AdsManager_new>(); }

double AdsManager_new::RetryDelay(int failures) { return std::pow(2.0, std::min(6, failures)); }

void AdsManager_new::Awake() {
  if (!ClaimInstance(*this)) return;
  RegisterMethod("LoadInterstitial", [this] { LoadInterstitial(); });
  RegisterMethod("LoadRewardedAd", [this] { LoadRewardedAd(); });
}

void AdsManager_new::OnEnable() {
  // The listener's calls find this component alive: it is taken back when the component goes. A second copy,
  // destroying itself, leaves the live one's listener alone.
  if (!IsLive()) return;
  Ads(runtime()).SetListener({
      .initialized = [this] { LoadRewardedAd(); },
      .loaded = [this](AdKind kind, const std::string&) { Loaded(kind); },
      .loadFailed =
          [this](AdKind kind, const std::string&, const std::string& error) {
            engine::Log::Warn("ads: %s load failed: %s", services::AdKindName(kind), error.c_str());
            LoadFailed(kind);
          },
      .displayFailed =
          [this](AdKind kind, const std::string&, const std::string& error) {
            engine::Log::Warn("ads: %s display failed: %s", services::AdKindName(kind), error.c_str());
            Closed(kind);
          },
      .hidden = [this](AdKind kind, const std::string&) { Closed(kind); },
      .rewardReceived = [this](const std::string&) { RewardReceived(); },
  });
}

void AdsManager_new::OnDisable() {
  if (IsLive()) Ads(runtime()).SetListener({});
}

void AdsManager_new::OnDestroy() { ReleaseInstance(*this); }

void AdsManager_new::Start() {
  if (!IsLive()) return;
  services::AdMediation& ads = Ads(runtime());
  ads.Initialize(sdkKey);
  LoadInterstitial();
  ads.CreateBanner(bannerAdUnitId, {0, 0, 0, 1});
}

void AdsManager_new::LoadInterstitial() { Ads(runtime()).Load(AdKind::Interstitial, interstitialAdUnitId); }

void AdsManager_new::LoadRewardedAd() { Ads(runtime()).Load(AdKind::Rewarded, rewardedAdUnitId); }

void AdsManager_new::Loaded(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      bannerLoaded_ = true;
      showBannerAd();
      break;
    case AdKind::Interstitial: interstitial_retryAttempt = 0; break;
    case AdKind::Rewarded: rewarded_retryAttempt = 0; break;
  }
}

void AdsManager_new::LoadFailed(AdKind kind) {
  if (kind == AdKind::Interstitial) Invoke("LoadInterstitial", RetryDelay(++interstitial_retryAttempt));
  if (kind == AdKind::Rewarded) Invoke("LoadRewardedAd", RetryDelay(++rewarded_retryAttempt));
}

void AdsManager_new::Closed(AdKind kind) {
  if (kind == AdKind::Interstitial) LoadInterstitial();
  if (kind != AdKind::Rewarded) return;
  // A caller's reward is for the video it asked for, watched or not.
  reward_ = nullptr;
  LoadRewardedAd();
}

void AdsManager_new::RewardReceived() {
  if (reward_) {
    auto reward = std::move(reward_);
    reward_ = nullptr;
    reward();
    return;
  }
  if (auto* payer = runtime().FindObjectOfType<RewardedVideoPayer>())
    payer->showCoinRewardPanel(WATCH_AD_COINS, WATCH_AD_XP);
}

void AdsManager_new::showBannerAd() { Ads(runtime()).ShowBanner(bannerAdUnitId); }

void AdsManager_new::hideAd() { Ads(runtime()).HideBanner(bannerAdUnitId); }

void AdsManager_new::ShowInterstitial() {
  services::AdMediation& ads = Ads(runtime());
  if (ads.IsReady(AdKind::Interstitial, interstitialAdUnitId))
    ads.Show(AdKind::Interstitial, interstitialAdUnitId);
  else
    Invoke("LoadInterstitial", 3);
}

void AdsManager_new::showRewardedVideo(std::function<void()> reward) {
  services::AdMediation& ads = Ads(runtime());
  if (!ads.IsReady(AdKind::Rewarded, rewardedAdUnitId)) {
    Invoke("LoadRewardedAd", 3);
    return;
  }
  reward_ = std::move(reward);
  ads.Show(AdKind::Rewarded, rewardedAdUnitId);
}

bool AdsManager_new::IsRewardedVideoAvailable() const {
  return Ads(runtime()).IsReady(AdKind::Rewarded, rewardedAdUnitId);
}

bool AdsManager_new::IsLive() const {
  auto* slot = runtime().FindService<PersistentInstance<AdsManager_new>>();
  return slot && slot->instance == this;
}

CARROM_PUBLISH(AdsManager_new, CARROM_FIELD(WATCH_AD_COINS), CARROM_FIELD(WATCH_AD_XP),
               CARROM_FIELD(interstitial_retryAttempt), CARROM_FIELD(rewarded_retryAttempt))

}  // namespace game
