#include "game/scenes/lesson_scene.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/board/striker_aim.h"
#include "game/board/striker_mover.h"
#include "game/modes/pass_and_play/offline_game_manager.h"
#include "game/modes/tutorial/lesson_manager.h"
#include "game/profile/profile_keys.h"
#include "game/scenes/match_hud.h"
#include "game/ui/kit.h"

namespace game {

namespace {
// A text of the result dialog's box (the dialog is closed, so the scene's search by name skips it).
engine::Text* DialogText(engine::Object* dialog, const std::string& name) {
  engine::Object* box = dialog->FindChild("LessonResultBox");
  engine::Object* o = box ? box->FindChild(name) : nullptr;
  return o ? o->GetComponent<engine::Text>() : nullptr;
}
}  // namespace

void BuildLessonMatch(engine::Runtime& rt) {
  BuildPassAndPlayMatch(rt);
  auto* manager = rt.FindObjectOfType<OfflineGameManager>();
  engine::Object* canvas = rt.Find("HUD");
  if (!manager || !canvas) return;
  manager->player1Name = "You";
  manager->player2Name = "Opponent";
  manager->opponentStriker->GetComponent<StrikerAim>()->touchable = false;
  rt.Find("strikerMoverUp")->GetComponent<StrikerMover>()->touchable = false;

  auto* lesson = rt.CreateObject("LessonManager")->AddComponent<LessonManager>();
  const int stored = keys::kLessonStep.Get();
  lesson->step = stored >= 0 && static_cast<size_t>(stored) < LessonSteps().size() ? static_cast<size_t>(stored) : 0;
  lesson->manager = manager;
  const LessonStep& step = LessonSteps()[lesson->step];
  const bool last = lesson->step + 1 == LessonSteps().size();

  engine::Object* panel =
      ui::Panel(canvas, {.name = "LessonPanel", .place = ui::Centred({540, 342}, {980, 176}), .sprite = assets::kPanel});
  ui::Text(panel, {.name = "LessonTitle",
                   .place = ui::Centred({490, 36}, {900, 46}),
                   .text = std::to_string(lesson->step + 1) + "/" + std::to_string(LessonSteps().size()) + "  " +
                           std::string(step.title),
                   .size = 34,
                   .color = ui::kSoftCaption,
                   .bold = true});
  lesson->taskText = ui::Text(panel, {.name = "LessonTask",
                                      .place = ui::Centred({490, 110}, {920, 110}),
                                      .text = std::string(step.task),
                                      .size = 38,
                                      .color = ui::kCaption,
                                      .bold = true});
  lesson->resultDialog = ui::Dialog(
      canvas, {.name = "LessonResult",
               .title = "WELL DONE!",
               .buttons = {{.name = "TryAgainButton", .label = "TRY AGAIN", .onClick = [lesson] { lesson->TryAgain(); }},
                           {.name = "NextButton",
                            .label = last ? "FINISH" : "NEXT",
                            .sprite = assets::kButtonGreen,
                            .onClick = [lesson] { lesson->Next(); }}},
               .boxSize = {900, 640},
               .buttonSize = {340, 130},
               .wholeScreen = true});
  lesson->resultTitle = DialogText(lesson->resultDialog, "LessonResultTitle");
  lesson->resultText = DialogText(lesson->resultDialog, "LessonResultMessage");
}

}  // namespace game
