#include "game/menu/more_games_handler.h"

#include "engine/core/object.h"
#include "engine/ui/animator.h"
#include "game/menu/links.h"
#include "game/menu/menu_sound.h"

namespace game {
namespace {
void Fade(engine::Animator* anim) {
  if (anim) anim->SetTrigger("fade");
}
}  // namespace

void MoreGamesHandler::ShowMoreGames() {
  Fade(anim);
  PlayClick();
  if (panel) panel->SetActive(true);
}

void MoreGamesHandler::GoBackToMenu() {
  Fade(anim);
  PlayClick();
  if (panel) panel->SetActive(false);
}

void MoreGamesHandler::OpenPlayStoreGame(const std::string& androidpackageId) {
  PlayClick();
  if (openLink) openLink(links::StorePage(androidpackageId));
}

}  // namespace game
