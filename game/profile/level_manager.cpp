/*
 * Keeps one settings object alive across scene loads and decides when the rate prompt may appear.
 * Awake and OnDestroy pass the object through the shared claim and release rule, so a lookup finds
 * the current runtime's copy. The prompt takes two calls in order: showRateUs copies the stored
 * permission into a flag, then canShowRateUs tests that flag and the day gap and records today.
 * The name helpers serve only the published fields.
 */
#include "game/profile/level_manager.h"

#include <cstdlib>

#include "engine/core/published_fields.h"
#include "engine/platform/local_clock.h"
#include "game/profile/persistent_instance.h"
#include "game/profile/profile_keys.h"

namespace game {
namespace {

const char* GameModeName(LevelManager::GameMode mode) {
  switch (mode) {
    case LevelManager::GameMode::MULTIPLAYER: return "MULTIPLAYER";
    case LevelManager::GameMode::JOIN_ROOM: return "JOIN_ROOM";
    case LevelManager::GameMode::CREATE_ROOM: return "CREATE_ROOM";
    case LevelManager::GameMode::HELP_MODE: return "HELP_MODE";
    case LevelManager::GameMode::OFFLINE_MODE: return "OFFLINE_MODE";
  }
  // Reached only by a number cast to the enum without a matching member. The switch has no
  // default, so a compiler can warn when a new mode lacks a name.
  return "?";
}

const char* CityName(LevelManager::City city) {
  switch (city) {
    case LevelManager::City::DELHI: return "DELHI";
    case LevelManager::City::DUBAI: return "DUBAI";
    case LevelManager::City::LONDON: return "LONDON";
    case LevelManager::City::THAILAND: return "THAILAND";
    case LevelManager::City::SYDNEY: return "SYDNEY";
    case LevelManager::City::NEWYORK: return "NEWYORK";
  }
  return "?";
}

}  // namespace

LevelManager* LevelManager::getInstance() { return CurrentInstance<LevelManager>(); }

LevelManager::Bet LevelManager::StakeForCity(int32_t cityValue) {
  switch (cityValue) {
    case 1: return Bet::BET_500;
    case 2: return Bet::BET_2500;
    case 3: return Bet::BET_5K;
    case 4: return Bet::BET_10K;
    case 5: return Bet::BET_50K;
    default: return Bet::BET_250;
  }
}

void LevelManager::Awake() { ClaimInstance(*this); }

void LevelManager::OnDestroy() { ReleaseInstance(*this); }

void LevelManager::showRateUs() { showRateUsFlag = keys::kCanShowRateUs.Get() == 1; }

bool LevelManager::canShowRateUs() {
  if (!showRateUsFlag) return false;
  int lastDay = keys::kLastDay.Get();
  int today = engine::LocalClock::DayOfMonth();
  // Day-of-month numbers, not elapsed days: the 30th then the 2nd differ by 28.
  if (std::abs(today - lastDay) <= rateUsIntervals) return false;
  if (!canShowRateUsPanel) return false;
  // Stored only after every test has passed, so a refused check leaves the old day in place. With
  // an interval of 3 and a stored day of 10, days 7 to 13 are refused and day 14 passes.
  keys::kLastDay.Set(today);
  return true;
}

const std::string& LevelManager::StrikerSprite(int index) const {
  // Static because the function returns a reference, which must stay valid after the call even
  // when there is no picture.
  static const std::string kNone;
  if (strikers.empty()) return kNone;
  return index >= 0 && index < static_cast<int>(strikers.size()) ? strikers[index] : strikers[0];
}

CARROM_PUBLISH(LevelManager, CARROM_FIELD(canShowRateUsPanel), CARROM_FIELD(showRateUsFlag),
               CARROM_FIELD_AS(gameMode, GameModeName), CARROM_FIELD_AS(gameBet, engine::AsNumber),
               CARROM_FIELD_AS(city, CityName), CARROM_FIELD(strikers), CARROM_FIELD(roomName),
               CARROM_FIELD(versionString), CARROM_FIELD(turnTime), CARROM_FIELD(showOfflineMatchButton),
               CARROM_FIELD(opponentWaitingTime), CARROM_FIELD(maxPlayer), CARROM_FIELD(initialMaxCoins),
               CARROM_FIELD(initilaMaxGems), CARROM_FIELD(initialMinCoins), CARROM_FIELD(rateUsIntervals),
               CARROM_FIELD(playerAvatar))

}  // namespace game
