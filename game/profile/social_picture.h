#pragma once
// A picture from the social network, as the menu and the online match show it: a graph request for the picture's
// URL, its download, then the check (a PNG of bounded size that decodes whole) before it becomes a sprite. The
// checked picture is kept as a file in the temporary folder, and its path is the sprite's name. `show` runs only
// when every step succeeded and the owner still exists; any failure is logged and leaves the screen as it was.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Component;
}

namespace game {

// GETs `graphPath` (an answer with "data" -> "url"), downloads the URL and hands the sprite to `show`.
void LoadSocialPicture(engine::Component& owner, const std::string& graphPath,
                       std::function<void(const std::string& sprite)> show);

// The sprite name of checked picture bytes, or nullopt (logged) when they fail the check.
std::optional<std::string> PictureSprite(std::string_view bytes);

}  // namespace game
