#pragma once
// The advert mediation of a machine without an advert network: each load answers after a set latency, filled
// with a set probability (or always failing), and a shown interstitial or rewarded video is a placeholder that
// runs for a set length and stays until the player closes it (LocalAdvertView draws it). A rewarded video pays
// (rewardReceived) when its length has run out while shown; closing it earlier pays nothing. Configured by a small
// JSON file (README, "Social network and adverts").
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "services/ad_mediation.h"
#include "services/answer_queue.h"

namespace services {

struct LocalAdConfig {
  enum class Failure { None, Load, Display };
  double fill = 1;      // share of loads that bring an advert
  double latency = 1;   // seconds a load takes
  Failure failure = Failure::None;  // every load fails, or every show
  double length = 5;    // seconds a placeholder runs before it may pay
  uint32_t seed = 1;    // of the fill draws
};

// Keys: "fill" (0 to 1), "latency", "fail" ("none", "load" or "display"), "length", "seed". nullopt with `error`
// set when the file cannot be read or a value is wrong.
std::optional<LocalAdConfig> ReadAdConfig(const std::filesystem::path& file, std::string& error);

class LocalAdMediation : public AdMediation {
 public:
  explicit LocalAdMediation(LocalAdConfig config) : config_(config), draws_(config.seed) {}

  void SetListener(AdListener listener) override { listener_ = std::move(listener); }
  void Initialize(const std::string& sdkKey) override;
  bool IsInitialized() const override { return initialized_; }
  void CreateBanner(const std::string& unit, AdColor background) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void Load(AdKind kind, const std::string& unit) override;
  bool IsReady(AdKind kind, const std::string& unit) const override;
  void Show(AdKind kind, const std::string& unit) override;
  void Poll(double now) override;

  // The placeholder on screen, for its view.
  struct Presented {
    AdKind kind;
    std::string unit;
    double remaining;  // seconds until it may pay or be left with the reward
    bool rewarded;     // the reward was paid
  };
  const std::optional<Presented>& presented() const { return presented_; }
  void Close();  // the placeholder's close button
  bool bannerShown() const { return bannerShown_ && !banner_.empty(); }
  AdColor bannerColor() const { return bannerColor_; }

  struct Counts {
    int loads = 0, fills = 0, shows = 0, rewards = 0, closes = 0;
  };
  const Counts& counts() const { return counts_; }
  // The settings, changeable while it runs (an advert network that comes back, or goes).
  LocalAdConfig& settings() { return config_; }

 private:
  enum class State { Empty, Loading, Ready };
  void Emit(const std::function<void(AdKind, const std::string&)>& event, AdKind kind, const std::string& unit);

  LocalAdConfig config_;
  std::mt19937 draws_;
  AdListener listener_;
  AnswerQueue queue_;
  double now_ = 0;
  bool initialized_ = false;
  std::map<std::pair<AdKind, std::string>, State> states_;
  std::optional<Presented> presented_;
  double presentedUntil_ = 0;
  std::string banner_;
  AdColor bannerColor_;
  bool bannerShown_ = false;
  Counts counts_;
};

}  // namespace services
