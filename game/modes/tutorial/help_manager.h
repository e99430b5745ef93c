#pragma once
// The driver of the tutorial scene "TutorialMatch": it teaches the slide and the pull with one practice shot.
// The tutorial striker and slider report to it as their HelpGuide. The pockets report nothing here and there is
// no board controller: the practice shot is judged by nothing but its coming to rest.
//
// Steps: Welcome (its panel; striker and slider hidden) -> ContinueTutorial: the slide hint -> the first slide:
// the pull hint, again after every slide -> the shot -> the striker at rest: the end panel with its burst.
// PlayGame, the end panel's button, clears "show_help" and starts an online match at the lowest stake; its other
// button, MoreToLearn, clears it too and opens the lesson that follows the tutorial ("LessonMatch"); leaving
// before it (the home button, the back key) leaves "show_help" at 1, so the tutorial is offered again.
#include "game/board/help_guide.h"

namespace engine {
class Text;
}

namespace game {

class HelpManager : public HelpGuide {
 public:
  CARROM_COMPONENT("HelpManager")

  static constexpr const char* kSlideText = "Drag the striker left or right";
  static constexpr const char* kPullText = "Now pull the striker down to aim and release";

  // Set in the scene.
  engine::Object* tutorialWelcomePanel = nullptr;
  engine::Object* helpPanel = nullptr;
  engine::Text* helpText = nullptr;
  engine::Object* dragBubble = nullptr;
  engine::Object* dragHelpRight = nullptr;
  engine::Object* dragHelpDown = nullptr;
  engine::Object* striker = nullptr;
  engine::Object* strikerHandler = nullptr;
  engine::Object* hepCompletePanel = nullptr;
  engine::Object* gameoverPartile = nullptr;

  bool isDragged = false;  // the player has slid the striker at least once

  // Buttons.
  void ContinueTutorial();
  void PlayGame();
  // The end panel's other button: finishes the tutorial too, and goes on to the lesson that follows it.
  void MoreToLearn();
  void GoToHome();

  // HelpGuide.
  bool MayAim() const override { return isDragged && !striked_; }
  void HideDragHelp() override;
  void ShowDragHelp() override;
  void HideDragDown() override;
  void PlayerStriked() override { striked_ = true; }
  void HelpComplete() override;

  void Start() override;
  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  bool striked_ = false;  // the one practice shot has been released
  bool complete_ = false;
};

}  // namespace game
