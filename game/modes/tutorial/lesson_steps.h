#pragma once
// The lesson after the tutorial, as data: four steps, each a set position with one shot to try (pocketing, the
// queen and her cover, the striker foul, the turn timer), and what a judged shot of a step means for the
// learner. The learner plays White from the bottom; the position replaces the formation.
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/board/puck_color.h"

namespace game {

struct LessonStep {
  struct Piece {
    PuckColor::Color color;
    engine::Vec2 at;
  };
  std::string_view title;
  std::string_view task;  // shown while the learner tries
  std::vector<Piece> pieces;
  int score = 0;              // the learner's score at the start (a foul then costs a piece)
  float secondsToShoot = 0;   // the turn's time; 0: the match's own
};

// What the match made of the learner's shot in a step.
struct LessonShot {
  bool pocketedOwn = false;   // the score rose
  bool foul = false;
  bool queenWaits = false;    // the queen is pocketed and waits for cover
  bool queenCovered = false;
  bool timedOut = false;      // the turn's time ran out before the shot
};

// The step's end, or a word on the way (the queen waits for her cover).
struct LessonResult {
  bool done = false;
  bool learned = false;  // the learner did what the step asked
  std::string_view text;
};

const std::vector<LessonStep>& LessonSteps();
LessonResult JudgeLessonShot(size_t step, const LessonShot& shot);

}  // namespace game
