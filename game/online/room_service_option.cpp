/*
 * Holds one process-wide room server address, written by the start hook or SetRoomService and read
 * when matchmaking connects.
 */
#include "game/online/room_service_option.h"

#include <cstdio>

namespace game {
namespace {
net::RoomServiceSettings settings;
}

const net::RoomServiceSettings& RoomService() { return settings; }
// Stores the text unchecked, so the caller must pass a well-formed address or an empty string.
void SetRoomService(const std::string& address) { settings.address = address; }

void AddRoomServiceOption(engine::HarnessHooks& hooks) {
  engine::RegisterHarnessOption("rooms", "HOST:PORT  the room server for online play (default: an embedded one)");
  hooks.beforeStart.push_back([](engine::Runtime&, const engine::HarnessOptions& options) {
    auto it = options.extra.find("rooms");
    // An absent option also writes, so an address set earlier in the process does not linger.
    settings.address = it == options.extra.end() ? "" : it->second;
    if (!settings.address.empty() && !net::ParseRoomAddress(settings.address)) {
      fprintf(stderr, "carrom: --rooms expects HOST:PORT with a port from 1 to 65535, got '%s'\n",
              settings.address.c_str());
      return false;
    }
    return true;
  });
}

}  // namespace game
