#pragma once
// The fixed reward of a free challenge play by the number of pieces pocketed, from the launch settings' table
// (defaults 7500 coins, 10 gems, 500 coins): all three pay the top coins, two the gems, one the lowest coins;
// none leaves the reward as it was. There is no chance in it: only where the pieces stand is random.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace game::master_strike {

enum class RewardType : int32_t { NONE = 0, COINS = 1, GEMS = 2 };

struct Reward {
  RewardType type = RewardType::NONE;
  int amount = 0;
};

// The report's form: type as its number, and the amount.
void to_json(nlohmann::json& fields, const Reward& reward);

struct RewardTable {
  int maxCoins = 7500;
  int gems = 10;
  int minCoins = 500;
};

// The launch settings' table; its defaults without a LevelManager.
RewardTable CurrentRewardTable();
Reward RewardFor(int goaled, const RewardTable& table, Reward sofar);
// Adds the reward to the profile's "coins" or "gems" in one committed write; false when it could not be stored.
bool Pay(const Reward& reward);

}  // namespace game::master_strike
