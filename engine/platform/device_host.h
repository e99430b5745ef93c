#pragma once
// What Device hands to the system the game runs on, once the windowed game has enabled it (see device.h): a
// Linux desktop natively (the clipboard, xdg-open), the browser in the page.
#include <string>

namespace engine::DeviceHost {

void ShareText(const std::string& text, const std::string& subject);
void OpenLink(const std::string& url);
void Vibrate(int milliseconds);

}  // namespace engine::DeviceHost
