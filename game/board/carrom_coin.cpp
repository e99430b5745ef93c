#include "game/board/carrom_coin.h"

#include <nlohmann/json.hpp>

namespace game {

void CarromCoin::Publish(nlohmann::json& fields) const { fields["piece"] = piece.name; }

}  // namespace game
