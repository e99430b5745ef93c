#pragma once
// What Device hands to the system the game runs on, once the windowed game has enabled it (see device.h): a
// Linux desktop natively (the clipboard, xdg-open), the browser in the page.
#include <functional>
#include <string>

namespace engine::DeviceHost {

void ShareText(const std::string& text, const std::string& subject);
// False when nothing could be started to open the link; `gaveUp` runs, on any thread, when the opener that was
// started could not open it after all.
bool OpenLink(const std::string& url, std::function<void()> gaveUp);
void Vibrate(int milliseconds);

}  // namespace engine::DeviceHost
