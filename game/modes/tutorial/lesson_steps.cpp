#include "game/modes/tutorial/lesson_steps.h"

namespace game {

namespace {
using C = PuckColor::Color;
enum Step { kPocketing, kQueen, kStrikerFoul, kTimer };
// Pieces on lines from the top pockets through them to free places on the learner's base line: each shot can
// be made straight. A few of the opponent's pieces stand aside, out of the way.
constexpr engine::Vec2 kRightLine{1.90f, 1.50f};   // towards the top right pocket from x = 0.3
constexpr engine::Vec2 kLeftLine{-1.90f, 1.50f};   // towards the top left pocket from x = -0.3
const std::vector<LessonStep::Piece> kAside = {{C::BLACK, {0, 0.2f}}, {C::BLACK, {-0.2f, -0.8f}}, {C::BLACK, {0.3f, 1.2f}}};

constexpr std::string_view kMissed = "Missed. Line the striker up with the piece and the pocket, and pull straight back.";

std::vector<LessonStep::Piece> With(std::vector<LessonStep::Piece> pieces) {
  pieces.insert(pieces.end(), kAside.begin(), kAside.end());
  return pieces;
}
}  // namespace

const std::vector<LessonStep>& LessonSteps() {
  static const std::vector<LessonStep> steps = {
      {"POCKETING", "Pocket the white piece: place the striker in line with it and the top right pocket",
       With({{C::WHITE, kRightLine}})},
      {"THE QUEEN", "Pocket the red queen, then cover her: pocket a white piece in the same or the next shot",
       With({{C::RED, kLeftLine}, {C::WHITE, kRightLine}})},
      {"THE STRIKER FOUL", "Pocket the white piece, but keep the striker out: a striker in a pocket is a foul",
       With({{C::WHITE, kLeftLine}}), 1},
      {"THE TURN TIMER", "Every turn has a time limit, shown by the ring by your name. Shoot within 15 seconds",
       With({{C::WHITE, kRightLine}}), 0, 15},
  };
  return steps;
}

LessonResult JudgeLessonShot(size_t step, const LessonShot& shot) {
  if (shot.timedOut)
    return {true, false, "Time's up: the turn passed to your opponent. In a match each turn has 60 seconds."};
  if (shot.foul)
    return {true, false, "Foul! The striker went into a pocket: you lose a piece and the turn."};
  switch (step) {
    case kPocketing:
      if (shot.pocketedOwn) return {true, true, "It's in! A piece of your colour scores, and you shoot again."};
      return {true, false, kMissed};
    case kQueen:
      if (shot.queenCovered) return {true, true, "Covered! The queen is yours for good."};
      if (shot.queenWaits) return {false, false, "The queen waits for you: cover her now, pocket the white piece."};
      return {true, false, "The queen is not covered: she goes back to the centre, and the turn passes."};
    case kStrikerFoul:
      if (shot.pocketedOwn) return {true, true, "Clean: the piece is in and the striker stayed on the board."};
      return {true, false, kMissed};
    case kTimer:
    default: return {true, true, "In time! In a match each turn has 60 seconds."};
  }
}

}  // namespace game
