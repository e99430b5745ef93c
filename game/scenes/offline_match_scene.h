#pragma once
// The pass-and-play scene "OfflineMatch": the board with its rim and pockets, the 19 layout slots, both
// strikers with their aim-dot containers and placement sliders, the rest points, the camera and the
// OfflineGameManager that lays out the pieces and runs the turns.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/board/puck_color.h"
#include "game/board/striker_template.h"

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace game {

class MatchController;
class StrikerMover;

void BuildOfflineMatch(engine::Runtime& rt);
// The 19 layout slots of the standard formation, entered in the controller's `puckPositions`.
void BuildSlots(engine::Runtime& rt, MatchController& manager);
// "RestPositionBottom" or "RestPositionTop", just off screen.
engine::Object* BuildRestPoint(engine::Runtime& rt, bool bottom);

// The parts of it that the other board scenes share.
// The camera, the board's picture, the rim's four walls and the four corner pockets.
void BuildBoardSurface(engine::Runtime& rt);
// The rim's four walls and the four corner pockets alone: the board as its physics sees it (the computer
// player's table is built from it too).
void BuildBoardBody(engine::Runtime& rt);
// The 19 layout slots of a match, queen first.
struct FormationSlot {
  PuckColor::Color suit;
  engine::Vec3 at;
};
std::vector<FormationSlot> StandardFormation();
// One player's placement slider: its strip, its two ends and the base-line marker, and the knob (striker picture,
// touch collider, slide sound) named "strikerMoverDown" or "strikerMoverUp"; the caller adds the slider component.
struct SliderParts {
  engine::Object* knob = nullptr;
  engine::Object* leftEnd = nullptr;
  engine::Object* rightEnd = nullptr;
  engine::Object* baseLine = nullptr;
};
SliderParts BuildSlider(engine::Runtime& rt, bool bottom);
// The same with the mode's slider component, which `addMover` adds to the knob, bound to the ends and base line.
StrikerMover* BuildSlider(engine::Runtime& rt, bool bottom,
                          const std::function<StrikerMover*(engine::Object*)>& addMover);
// The slider component of a mode on the knob, bound to the slider's ends and base line.
template <class Mover>
Mover* AddSliderMover(const SliderParts& parts) {
  auto* mover = parts.knob->AddComponent<Mover>();
  mover->leftEnd = parts.leftEnd;
  mover->rightEnd = parts.rightEnd;
  mover->strikerPosition = parts.baseLine;
  return mover;
}
// One player's striker at `at` with its aim-dot container ("StrikerBottom" / "StrikerTop"), carrying a mode's
// aim, tuned as every striker is, and motion watcher.
template <class Aim, class Watcher>
engine::Object* BuildSideStriker(engine::Runtime& rt, bool bottom, engine::Vec3 at) {
  const std::string tag = bottom ? "Bottom" : "Top";
  engine::Object* dots = BuildAimDots(rt, "TrajectoryDots" + tag);
  engine::Object* striker = BuildStriker(rt, "Striker" + tag, "StrikerTouch" + tag, at);
  TuneAim(*striker->AddComponent<Aim>(), dots);
  striker->AddComponent<Watcher>()->isMasterPlayer = bottom;
  return striker;
}

}  // namespace game
