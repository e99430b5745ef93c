#include "engine/platform/device_host.h"

#include <SDL.h>
#include <sys/wait.h>

#include "engine/core/log.h"
#include "engine/platform/spawn_process.h"

namespace engine::DeviceHost {

// The desktop's share sheet is its clipboard.
void ShareText(const std::string& text, const std::string&) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warn("clipboard: %s", SDL_GetError());
    return;
  }
  if (auto child = SpawnProcess({"xclip", "-selection", "clipboard"}, text)) ReapInBackground(*child);
}

bool OpenLink(const std::string& url, std::function<void()> gaveUp) {
  auto child = SpawnProcess({"xdg-open", url});
  if (!child) return false;
  ReapInBackground(*child, [gaveUp = std::move(gaveUp)](int status) {
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) gaveUp();  // no application for the link
  });
  return true;
}

void Vibrate(int) {}

}  // namespace engine::DeviceHost
