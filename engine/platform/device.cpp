#include "engine/platform/device.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/device_host.h"

#ifndef CARROM_APP_VERSION
#define CARROM_APP_VERSION "1.0.0"
#endif
#ifndef CARROM_APP_ID
#define CARROM_APP_ID "com.ravelo.carrom"
#endif

namespace engine {
namespace {

struct State {
  bool desktop = false;
  bool awake = false;
  std::optional<SharedText> share;
  std::optional<Notice> notice;
  std::optional<std::string> link;
};

State& Get() {
  static State state;
  return state;
}

std::atomic<bool>& LinkFailed() {
  static std::atomic<bool> failed{false};
  return failed;
}

// A notice raised while no runtime is current is stamped 0.
double NoticeTime() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->Time() : 0;
}

}  // namespace

void Device::EnableDesktop(bool enabled) { Get().desktop = enabled; }

void Device::ShareText(const std::string& text, const std::string& subject) {
  State& s = Get();
  s.share = SharedText{text, subject};
  s.notice = Notice{kCopiedNotice, NoticeTime()};
  if (s.desktop) DeviceHost::ShareText(text, subject);
}

const std::optional<SharedText>& Device::LastShare() { return Get().share; }
const std::optional<Notice>& Device::LastNotice() { return Get().notice; }

bool Device::IsOpenableLink(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon + 1 == url.size()) return false;
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  bool web = scheme == "http" || scheme == "https";
  if (!web && scheme != "market") return false;
  if (web && url.substr(colon + 1, 2) != "//") return false;
  // Whitespace and control characters have no place in a link and could smuggle a second one past the opener.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool Device::OpenLink(const std::string& url) {
  if (!IsOpenableLink(url)) {
    Log::Warn("refused to open the link \"%s\": only http, https and market links are opened", url.c_str());
    return false;
  }
  State& s = Get();
  s.link = url;
  // An opener that gives up answers late, on another thread: the failure waits for the game's next look.
  if (s.desktop && !DeviceHost::OpenLink(url, [] { LinkFailed() = true; })) return false;
  return true;
}

bool Device::TakeLinkFailure() { return LinkFailed().exchange(false); }

const std::optional<std::string>& Device::LastOpenedLink() { return Get().link; }

std::string Device::AppVersion() { return CARROM_APP_VERSION; }
std::string Device::AppId() { return CARROM_APP_ID; }

void Device::Vibrate() {
  if (Get().desktop) DeviceHost::Vibrate(kVibrationMs);
}

void Device::KeepAwake(bool awake) {
  Get().awake = awake;
  if (awake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

bool Device::IsKeptAwake() { return Get().awake; }

}  // namespace engine
