#include "net/client/embedded_room_server.h"

#include "net/protocol/net_log.h"

namespace net {

// A room server needs threads, which the page has not: online play there needs a server's address.
std::optional<RoomAddress> EnsureRoomServer(const RoomServiceSettings& settings) {
  if (!settings.address.empty()) return ConfiguredRoomAddress(settings);
  LogLine(LogLevel::Warn, "no room server: the page runs none of its own and none was set (--rooms HOST:PORT)");
  return std::nullopt;
}

}  // namespace net
