#include "engine/platform/device_host.h"

#include <emscripten.h>

namespace engine::DeviceHost {
namespace {

// The browser's share sheet where it has one (a phone), else its clipboard.
EM_JS(void, BrowserShare, (const char* text, const char* subject), {
  const body = UTF8ToString(text);
  const title = UTF8ToString(subject);
  const copy = () => navigator.clipboard && navigator.clipboard.writeText(body).catch(() => {});
  if (!navigator.share) return copy();
  navigator.share(title ? {text: body, title: title} : {text: body}).catch(copy);
});

// A new tab that cannot reach back into the game's page.
EM_JS(void, BrowserOpen, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

EM_JS(void, BrowserVibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});

}  // namespace

void ShareText(const std::string& text, const std::string& subject) { BrowserShare(text.c_str(), subject.c_str()); }
bool OpenLink(const std::string& url, std::function<void()>) {
  BrowserOpen(url.c_str());  // the browser opens a tab, or says so itself
  return true;
}
void Vibrate(int milliseconds) { BrowserVibrate(milliseconds); }

}  // namespace engine::DeviceHost
