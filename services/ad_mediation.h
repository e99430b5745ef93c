#pragma once
// The advert mediation service as the game uses it: initialisation with a key, one bottom banner, and
// interstitials and rewarded videos that are loaded, asked whether ready and shown. What happens to an advert
// arrives as events on the one listener, on the main thread from Poll (the platform service calls it once a
// frame), never inside the call that caused them. A rewarded video reports rewardReceived only when it was
// watched to the end; closing it reports hidden either way.
#include <functional>
#include <string>

namespace services {

enum class AdKind { Banner, Interstitial, Rewarded };

const char* AdKindName(AdKind kind);

struct AdListener {
  std::function<void()> initialized{};
  std::function<void(AdKind, const std::string& unit)> loaded{};
  std::function<void(AdKind, const std::string& unit, const std::string& error)> loadFailed{};
  std::function<void(AdKind, const std::string& unit)> displayed{};
  std::function<void(AdKind, const std::string& unit, const std::string& error)> displayFailed{};
  std::function<void(AdKind, const std::string& unit)> clicked{};
  std::function<void(AdKind, const std::string& unit)> hidden{};
  std::function<void(AdKind, const std::string& unit)> revenuePaid{};
  std::function<void(AdKind, const std::string& unit)> expanded{};
  std::function<void(AdKind, const std::string& unit)> collapsed{};
  std::function<void(const std::string& unit)> rewardReceived{};
};

// Opaque red, green, blue, alpha in 0..1.
struct AdColor {
  float r = 0, g = 0, b = 0, a = 1;
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual void SetListener(AdListener listener) = 0;
  virtual void Initialize(const std::string& sdkKey) = 0;
  virtual bool IsInitialized() const = 0;

  // The banner sits at the bottom centre; once created it is only shown and hidden.
  virtual void CreateBanner(const std::string& unit, AdColor background) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;

  // Interstitials and rewarded videos.
  virtual void Load(AdKind kind, const std::string& unit) = 0;
  virtual bool IsReady(AdKind kind, const std::string& unit) const = 0;
  virtual void Show(AdKind kind, const std::string& unit) = 0;

  // Delivers the events that are due; `now` is the game's clock in seconds.
  virtual void Poll(double now) = 0;
};

}  // namespace services
