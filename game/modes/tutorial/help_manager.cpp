#include "game/modes/tutorial/help_manager.h"

#include "engine/core/log.h"
#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/modes/mode_sounds.h"
#include "game/profile/level_manager.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace sounds = mode_sounds;

namespace {
// Objects the scene leaves unset are skipped, so one missing panel does not stop the other steps.
void Show(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}
constexpr const char* kOnlineMatch = "OnlineMatch";
}  // namespace

void HelpManager::Start() {
  sounds::Play(AudioManager::PLAY_PLAYER_TURN);
  Show(tutorialWelcomePanel, true);
  Show(striker, false);
  Show(strikerHandler, false);
}

void HelpManager::ContinueTutorial() {
  sounds::Play(AudioManager::PLAY_CLICK);
  Show(dragBubble, true);
  Show(helpPanel, true);
  if (helpText) helpText->text = kSlideText;
  Show(tutorialWelcomePanel, false);
  Show(dragHelpRight, true);
  Show(striker, true);
  Show(strikerHandler, true);
}

void HelpManager::HideDragHelp() {
  // MayAim stays false until this is set, so the first slide is what unlocks aiming.
  isDragged = true;
  Show(dragBubble, false);
  Show(dragHelpRight, false);
}

void HelpManager::ShowDragHelp() {
  if (striked_) return;  // the instruction is done with once the shot is on its way
  Show(helpPanel, true);
  if (helpText) helpText->text = kPullText;
  Show(dragHelpDown, true);
}

void HelpManager::HideDragDown() { Show(dragHelpDown, false); }

void HelpManager::HelpComplete() {
  complete_ = true;
  Show(helpPanel, false);
  Show(gameoverPartile, true);
  sounds::Play(AudioManager::PLAY_WIN);
  Show(hepCompletePanel, true);
}

void HelpManager::PlayGame() {
  // HelpComplete started this sound, and it could otherwise play on into the next scene.
  sounds::Stop(AudioManager::PLAY_WIN);
  sounds::Play(AudioManager::PLAY_CLICK);
  keys::kShowHelp.Set(0);
  // Written before the scene is loaded, because matchmaking reads the game mode as soon as it
  // starts.
  if (LevelManager* levels = LevelManager::getInstance()) {
    levels->gameMode = LevelManager::GameMode::MULTIPLAYER;
    levels->gameBet = LevelManager::Bet::BET_250;
  }
  if (runtime().HasScene(kOnlineMatch)) {
    runtime().LoadScene(kOnlineMatch);
    return;
  }
  // Reached only without the match scene. "show_help" is already 0 here, so the tutorial counts as
  // done on this route too.
  engine::Log::Warn("%s: no scene '%s' in this build; going to the menu", TypeName(), kOnlineMatch);
  runtime().LoadScene("menu");
}

void HelpManager::MoreToLearn() {
  sounds::Stop(AudioManager::PLAY_WIN);
  sounds::Play(AudioManager::PLAY_CLICK);
  keys::kShowHelp.Set(0);
  runtime().LoadScene("LessonMatch");
}

void HelpManager::GoToHome() {
  sounds::Play(AudioManager::PLAY_CLICK);
  runtime().LoadScene("menu");
}

void HelpManager::Update() {
  if (engine::Input::BackPressed()) GoToHome();
}

CARROM_PUBLISH(HelpManager, CARROM_FIELD(isDragged), engine::Field("striked", &Self::striked_),
               engine::Field("complete", &Self::complete_))

}  // namespace game
