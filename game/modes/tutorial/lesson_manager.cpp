#include "game/modes/tutorial/lesson_manager.h"

#include <algorithm>

#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/ui/text.h"
#include "game/board/piece_template.h"
#include "game/modes/mode_sounds.h"
#include "game/modes/pass_and_play/offline_game_manager.h"
#include "game/profile/level_manager.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace sounds = mode_sounds;

void LessonManager::LayOut() {
  const LessonStep& s = LessonSteps()[step];
  for (const Puck& p : manager->pucks)
    if (engine::Object* piece = p.piece().Get()) runtime().Destroy(piece);
  manager->pucks.clear();
  for (const LessonStep::Piece& p : s.pieces) {
    engine::Object* piece = runtime().Instantiate(PieceTemplate(p.color), {p.at.x, p.at.y});
    manager->pucks.emplace_back(piece->GetComponent<engine::RigidBody2D>(), piece->GetComponent<PuckColor>());
  }
  manager->player.score = s.score;
  manager->hud.ShowScore(true, s.score);
  if (s.secondsToShoot > 0) {
    // The ring shows the match's turn time; the step's shorter one is its last seconds.
    LevelManager* levels = LevelManager::getInstance();
    manager->clock.startTime -= (levels ? levels->turnTime : 60.0f) - s.secondsToShoot;
  }
  if (taskText) taskText->text = std::string(s.task);
}

void LessonManager::Update() {
  if (!manager || !manager->started() || result_.done) return;
  if (!laidOut_) {
    laidOut_ = true;
    judged_ = manager->roundsCompleted();
    LayOut();
    return;
  }
  // The turn flag falls at the release, or when the time runs out; only then is the ring empty.
  if (wasTurn_ && !manager->isPlayerTurn) timedOut_ = manager->clock.fillAmount < 0;
  wasTurn_ = manager->isPlayerTurn;
  if (manager->roundsCompleted() != judged_) {
    judged_ = manager->roundsCompleted();
    Judged();
  }
}

void LessonManager::Judged() {
  const OfflinePlayer& learner = manager->player;
  LessonShot shot;
  shot.pocketedOwn = learner.score > LessonSteps()[step].score;
  shot.foul = learner.fouls > 0;
  shot.queenWaits = learner.playerPutQueen;
  shot.queenCovered = manager->queenAcquired;
  shot.timedOut = timedOut_;
  result_ = JudgeLessonShot(step, shot);
  if (taskText) taskText->text = std::string(result_.text);
  if (!result_.done) return;
  // The board stands still under the result: the turn that passes never begins.
  runtime().timeScale = 0;
  if (result_.learned) sounds::Play(AudioManager::PLAY_WIN);
  if (resultTitle) resultTitle->text = result_.learned ? "WELL DONE!" : "NOT QUITE";
  if (resultText) resultText->text = std::string(result_.text);
  if (resultDialog) resultDialog->SetActive(true);
}

void LessonManager::Load(const char* scene) {
  sounds::Stop(AudioManager::PLAY_WIN);
  sounds::Play(AudioManager::PLAY_CLICK);
  runtime().timeScale = 1;
  runtime().LoadScene(scene);
}

void LessonManager::TryAgain() { Load(kScene); }

void LessonManager::Next() {
  const int reached = static_cast<int>(step) + 1;
  keys::kLessonStep.Set(std::max(keys::kLessonStep.Get(), reached));
  Load(static_cast<size_t>(reached) < LessonSteps().size() ? kScene : "menu");
}

CARROM_PUBLISH(LessonManager, engine::Field("step", &Self::step),
               engine::Field("title", [](const Self& m) { return std::string(LessonSteps()[m.step].title); }),
               engine::Field("done", [](const Self& m) { return m.result_.done; }),
               engine::Field("learned", [](const Self& m) { return m.result_.learned; }),
               engine::Field("text", [](const Self& m) { return std::string(m.result_.text); }))

}  // namespace game
