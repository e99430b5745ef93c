/*
 * Works out what a play earns from its count of pocketed pieces and adds it to the stored profile
 * totals.
 */
#include "game/modes/master_strike/reward.h"

#include "engine/core/published_fields.h"

#include "game/profile/level_manager.h"
#include "game/profile/profile_keys.h"

namespace game::master_strike {

CARROM_PUBLISH_RECORD(Reward, CARROM_FIELD_AS(type, engine::AsNumber), CARROM_FIELD(amount))

RewardTable CurrentRewardTable() {
  LevelManager* levels = LevelManager::getInstance();
  if (!levels) return {};
  return {levels->initialMaxCoins, levels->initilaMaxGems, levels->initialMinCoins};
}

Reward RewardFor(int goaled, const RewardTable& table, Reward sofar) {
  switch (goaled) {
    case 3:
      return {RewardType::COINS, table.maxCoins};
    case 2:
      return {RewardType::GEMS, table.gems};
    case 1:
      return {RewardType::COINS, table.minCoins};
    default:
      // With nothing pocketed, the caller's starting reward of NONE and 0 comes back unchanged.
      return sofar;
  }
}

// NONE writes nothing and counts as success. Each call adds anew, 500 on 1,200 coins making 1,700,
// so callers must pay once per play.
bool Pay(const Reward& reward) {
  switch (reward.type) {
    case RewardType::COINS:
      return keys::kCoins.Set(keys::kCoins.Get() + reward.amount);
    case RewardType::GEMS:
      return keys::kGems.Set(keys::kGems.Get() + reward.amount);
    case RewardType::NONE:
      break;
  }
  return true;
}

}  // namespace game::master_strike
