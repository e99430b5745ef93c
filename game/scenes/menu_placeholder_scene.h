#pragma once
// A stand-in for the "menu" scene until the main menu exists: a title and one button that starts the
// pass-and-play match (OfflineMatch), so a match can be left and begun again.
namespace engine {
class Runtime;
}

namespace game {

void BuildMenuPlaceholder(engine::Runtime& rt);

}  // namespace game
