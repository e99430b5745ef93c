#pragma once
// The pass-and-play scene "OfflineMatch": the board with its rim and pockets, the 19 layout slots, both
// strikers with their aim-dot containers and placement sliders, the rest points, the camera and the
// OfflineGameManager that lays out the pieces and runs the turns. The parts every board scene shares are built
// by the functions below, so the online scene lays out the same board.
#include <functional>

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace game {

class MatchController;
class StrikerMover;

void BuildOfflineMatch(engine::Runtime& rt);

// The camera, the board picture, the rim and the four pockets.
void BuildBoardSurface(engine::Runtime& rt);
// The 19 layout slots of the standard formation, entered in the controller's `puckPositions`.
void BuildSlots(engine::Runtime& rt, MatchController& manager);
// "RestPositionBottom" or "RestPositionTop", just off screen.
engine::Object* BuildRestPoint(engine::Runtime& rt, bool bottom);
// One placement slider ("strikerMoverDown" or "strikerMoverUp"): track, ends, base-line marker and the knob,
// whose slider component `addMover` adds (the mode's variant).
StrikerMover* BuildSlider(engine::Runtime& rt, bool bottom,
                          const std::function<StrikerMover*(engine::Object*)>& addMover);

}  // namespace game
