#pragma once
// The lesson scene "LessonMatch": the pass-and-play match, its board, HUD and rules, with the step of the lesson
// stored in the profile ("lesson_step"; a finished lesson starts again at its first step) laid out by the
// LessonManager, the step's task in a panel over the board, and the result dialog (TRY AGAIN, NEXT or FINISH).
// The learner plays the bottom side as "You"; the top side is never played.
namespace engine {
class Runtime;
}

namespace game {

void BuildLessonMatch(engine::Runtime& rt);

}  // namespace game
