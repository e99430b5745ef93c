/*
 * Publishes the slot's template by its name alone.
 */
#include "game/board/carrom_coin.h"

#include "engine/core/published_fields.h"

namespace game {

CARROM_PUBLISH(CarromCoin, engine::Field("piece", [](const CarromCoin& c) { return c.piece.name; }))

}  // namespace game
