#pragma once
// The driver of the lesson scene "LessonMatch", the optional next lesson after the tutorial: one step of
// LessonSteps() on a pass-and-play board, the learner at the bottom. Once the match has laid out its formation it
// puts the step's position in its place (and, for the timer step, leaves the turn its short time); the match's
// own rules judge the shot. After each judgement it asks the step what the shot meant: a word on the way (the
// queen waits for her cover), or the step's end, when it stops the board (the turn that passes never begins)
// and opens the result dialog: TRY AGAIN plays the step again, NEXT the next one; past the last step the lesson is
// done ("lesson_step" reaches the number of steps) and the menu stops offering it. Progress is kept in
// "lesson_step", so the lesson goes on where it was left, without a connection.
#include "engine/core/component.h"
#include "game/modes/tutorial/lesson_steps.h"

namespace engine {
class Text;
}

namespace game {

class OfflineGameManager;

class LessonManager : public engine::Component {
 public:
  CARROM_COMPONENT("LessonManager")
  static constexpr const char* kScene = "LessonMatch";

  // Set in the scene.
  size_t step = 0;
  OfflineGameManager* manager = nullptr;
  engine::Text* taskText = nullptr;
  engine::Object* resultDialog = nullptr;
  engine::Text* resultTitle = nullptr;
  engine::Text* resultText = nullptr;

  // The result dialog's buttons.
  void TryAgain();
  void Next();

  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  void LayOut();
  void Judged();
  void Load(const char* scene);

  bool laidOut_ = false;
  int judged_ = 0;       // the match's judgements seen
  bool wasTurn_ = false;
  bool timedOut_ = false;
  LessonResult result_;
};

}  // namespace game
