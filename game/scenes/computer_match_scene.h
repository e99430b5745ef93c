#pragma once
// The scene "ComputerMatch" ("Play vs computer"): the pass-and-play match, its board, HUD and rules, with the
// top side played by the ComputerPlayer at the level stored in the profile. The top striker and slider answer
// no touch; the person plays the bottom side as player 1, "You", against "Computer".
namespace engine {
class Runtime;
}

namespace game {

void BuildComputerMatch(engine::Runtime& rt);

}  // namespace game
