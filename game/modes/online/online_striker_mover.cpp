#include "game/modes/online/online_striker_mover.h"

#include "engine/core/runtime.h"
#include "net/client/network_system.h"

namespace game {

void OnlineStrikerMover::StrikerPlaced(engine::Vec3 position) {
  if (position == lastMovement) return;
  net::RoomClient& client = runtime().Service<net::NetworkSystem>().client();
  if (client.InRoom())
    client.RaiseEvent(MOVE_STRIKER, {net::Vec3f{position.x, position.y, 0}}, net::Target::Others, false);
}

}  // namespace game
