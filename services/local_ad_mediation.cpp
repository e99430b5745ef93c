/*
 * Plays an advert network from a timed queue and a few pieces of state. Load moves a kind and unit
 * from empty to loading and queues the outcome; Show spends a ready one, sets the single
 * placeholder and its end time, and queues the displayed event. Poll sets the clock, delivers due
 * answers and then pays a reward whose time has run out, so nothing is reported until it is
 * called.
 */
#include "services/local_ad_mediation.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace services {

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
  }
  return "?";
}

std::optional<LocalAdConfig> ReadAdConfig(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  // With exceptions off, bad syntax yields a discarded value; the throws caught below come from
  // value() on a wrong type and from the range checks.
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = file.string() + " is not a JSON object";
    return std::nullopt;
  }
  LocalAdConfig c;
  try {
    c.fill = j.value("fill", c.fill);
    c.latency = j.value("latency", c.latency);
    c.length = j.value("length", c.length);
    c.seed = j.value("seed", c.seed);
    const std::string fail = j.value("fail", "none");
    if (fail == "load")
      c.failure = LocalAdConfig::Failure::Load;
    else if (fail == "display")
      c.failure = LocalAdConfig::Failure::Display;
    else if (fail != "none")
      throw std::runtime_error("\"fail\" must be none, load or display");
    if (c.fill < 0 || c.fill > 1) throw std::runtime_error("\"fill\" must be from 0 to 1");
    if (c.latency < 0 || c.length < 0) throw std::runtime_error("\"latency\" and \"length\" must not be negative");
  } catch (const std::exception& e) {
    error = file.string() + ": " + e.what();
    return std::nullopt;
  }
  return c;
}

void LocalAdMediation::Emit(const std::function<void(AdKind, const std::string&)>& event, AdKind kind,
                            const std::string& unit) {
  if (event) event(kind, unit);
}

void LocalAdMediation::Initialize(const std::string&) {
  queue_.Add(0, [this] {
    initialized_ = true;
    if (listener_.initialized) listener_.initialized();
  });
}

void LocalAdMediation::CreateBanner(const std::string& unit, AdColor background) {
  banner_ = unit;
  bannerColor_ = background;
  // A banner is one load, then it stays.
  queue_.Add(config_.latency, [this, unit] { Emit(listener_.loaded, AdKind::Banner, unit); });
}

void LocalAdMediation::ShowBanner(const std::string& unit) {
  if (unit == banner_) bannerShown_ = true;
}

void LocalAdMediation::HideBanner(const std::string& unit) {
  if (unit == banner_) bannerShown_ = false;
}

void LocalAdMediation::Load(AdKind kind, const std::string& unit) {
  State& state = states_[{kind, unit}];
  // A load already under way or an advert still ready makes this call a no-op, with no event and
  // no count.
  if (state != State::Empty) return;
  state = State::Loading;
  ++counts_.loads;
  // Drawn at the call from 0 up to but not including 1, so a fill of 1 takes every draw and 0
  // takes none; later changes to the settings leave this load's outcome alone.
  const bool filled = config_.failure != LocalAdConfig::Failure::Load &&
                      std::uniform_real_distribution<double>(0, 1)(draws_) < config_.fill;
  queue_.Add(config_.latency, [this, kind, unit, filled] {
    State& s = states_[{kind, unit}];
    if (filled) {
      s = State::Ready;
      ++counts_.fills;
      Emit(listener_.loaded, kind, unit);
    } else {
      s = State::Empty;
      if (listener_.loadFailed) listener_.loadFailed(kind, unit, "no fill");
    }
  });
}

bool LocalAdMediation::IsReady(AdKind kind, const std::string& unit) const {
  auto it = states_.find({kind, unit});
  return it != states_.end() && it->second == State::Ready;
}

void LocalAdMediation::Show(AdKind kind, const std::string& unit) {
  if (!IsReady(kind, unit) || presented_) return;
  // The advert is spent even when its display fails, so another Load must come before the next
  // Show.
  states_[{kind, unit}] = State::Empty;
  if (config_.failure == LocalAdConfig::Failure::Display) {
    queue_.Add(0, [this, kind, unit] {
      if (listener_.displayFailed) listener_.displayFailed(kind, unit, "display failed");
    });
    return;
  }
  ++counts_.shows;
  presented_ = Presented{kind, unit, config_.length, false};
  // Counted from the last Poll: shown at 12 with a length of 5 it ends at 17, and a Poll at 14.5
  // leaves 2.5 seconds.
  presentedUntil_ = now_ + config_.length;
  queue_.Add(0, [this, kind, unit] { Emit(listener_.displayed, kind, unit); });
}

void LocalAdMediation::Close() {
  if (!presented_) return;
  // Copied because reset() destroys the original before the queued event needs its kind and unit.
  const Presented closed = *presented_;
  presented_.reset();
  ++counts_.closes;
  queue_.Add(0, [this, closed] { Emit(listener_.hidden, closed.kind, closed.unit); });
}

void LocalAdMediation::Poll(double now) {
  now_ = now;
  // Runs before the reward check, so displayed is reported ahead of rewardReceived even for a
  // length of 0.
  queue_.Run(now);
  if (!presented_) return;
  presented_->remaining = std::max(0.0, presentedUntil_ - now);
  if (presented_->remaining > 0 || presented_->rewarded || presented_->kind != AdKind::Rewarded) return;
  // Marked before the listener hears of it, and later Polls return above, so one showing pays
  // once.
  presented_->rewarded = true;
  ++counts_.rewards;
  if (listener_.rewardReceived) listener_.rewardReceived(presented_->unit);
}

}  // namespace services
