#pragma once
// The scene "ComputerMatch" ("Play vs computer"): the pass-and-play match, its board, HUD and rules, with the
// top side played by the ComputerPlayer at the level stored in the profile. The top striker and slider answer
// no touch; the person plays the bottom side as player 1, "You", against "Computer". In a rematch (REMATCH on the
// game-over panel) the sides swap: the computer plays White from the bottom and begins, and the person plays
// Black from the top, on a board turned to face them.
namespace engine {
class Runtime;
}

namespace game {

void BuildComputerMatch(engine::Runtime& rt);

}  // namespace game
