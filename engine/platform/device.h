#pragma once
// Device: the services a phone would give the game, on a desktop or in the page. Sharing copies the text to the
// clipboard (the page offers the browser's share sheet where there is one) and raises a short notice for the UI
// to draw; links open in the desktop's opener, or a new tab of the browser; the page vibrates through the
// browser. Nothing leaves the process until the windowed game calls EnableDesktop(true): tests and headless runs
// only record what was asked, and read it back from LastShare, LastNotice and LastOpenedLink. Call from the main
// thread.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct SharedText {
  std::string text;
  std::string subject;
};

// What the UI shows after a share, and when (the game's time at the share).
struct Notice {
  std::string text;
  double time = 0;
};

class Device {
 public:
  static constexpr const char* kCopiedNotice = "Copied to clipboard";

  static void EnableDesktop(bool enabled);

  // Through SDL's clipboard when its video subsystem is up, else through xclip.
  static void ShareText(const std::string& text, const std::string& subject = "");
  static const std::optional<SharedText>& LastShare();
  static const std::optional<Notice>& LastNotice();

  // Hands http, https and market links to xdg-open (the browser, in the page); refuses (false, logged) any other
  // scheme, and on a desktop false too when nothing can be started to open it.
  static bool OpenLink(const std::string& url);
  // True once after the desktop's opener gave up on a link (no application on this computer opens it).
  static bool TakeLinkFailure();
  static bool IsOpenableLink(std::string_view url);
  static const std::optional<std::string>& LastOpenedLink();

  // One short buzz, where the device can (the page's browser; a desktop has nothing to shake).
  static constexpr int kVibrationMs = 200;
  static void Vibrate();

  static std::string AppVersion();
  static std::string AppId();

  // Keeps the screen saver off while true.
  static void KeepAwake(bool awake);
  static bool IsKeptAwake();
};

}  // namespace engine
