#pragma once
// The pass-and-play scene "OfflineMatch": the board with its rim and pockets, the 19 layout slots, both
// strikers with their aim-dot containers and placement sliders, the rest points, the camera and the
// OfflineGameManager that lays out the pieces and runs the turns.
namespace engine {
class Runtime;
}

namespace game {

void BuildOfflineMatch(engine::Runtime& rt);

}  // namespace game
