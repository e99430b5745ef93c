#pragma once
// The review scene "gallery": every generated sprite (the board with its pieces, the interface pictures, the
// cards) and each UI widget, on pages picked by the tab buttons "Board", "Sprites", "Cards" and "Widgets".
namespace engine {
class Runtime;
}

namespace game {

void BuildGallery(engine::Runtime& rt);

}  // namespace game
