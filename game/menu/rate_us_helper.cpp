/*
 * Asks LevelManager once, on Awake, and opens the panel if the answer is yes; it never hides a
 * panel.
 */
#include "game/menu/rate_us_helper.h"

#include "engine/core/object.h"
#include "game/profile/level_manager.h"

namespace game {

void RateUsHelper::Awake() {
  LevelManager* levels = LevelManager::getInstance();
  if (levels && rateUsPanel && levels->canShowRateUs()) rateUsPanel->SetActive(true);
}

}  // namespace game
