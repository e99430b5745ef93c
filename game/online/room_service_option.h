#pragma once
// The option --rooms HOST:PORT: the room server that online play connects to. Without it the game runs its own
// embedded server on loopback (see net/client/embedded_room_server.h).
#include "engine/harness/harness.h"
#include "net/client/embedded_room_server.h"

namespace game {

// Registers the option and the start hook that checks and keeps it.
void AddRoomServiceOption(engine::HarnessHooks& hooks);
// The settings that matchmaking hands to net::EnsureRoomServer.
const net::RoomServiceSettings& RoomService();
// Points online play at a room server ("HOST:PORT"; empty: the embedded one), as --rooms does.
void SetRoomService(const std::string& address);

}  // namespace game
