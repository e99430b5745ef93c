#include "net/client/embedded_room_server.h"

#include <map>
#include <memory>
#include <mutex>

#include "net/protocol/net_log.h"
#include "net/server/room_server.h"

namespace net {

std::optional<RoomAddress> EnsureRoomServer(const RoomServiceSettings& settings) {
  if (!settings.address.empty()) return ConfiguredRoomAddress(settings);
  static std::mutex mutex;
  static std::map<uint16_t, std::unique_ptr<RoomServer>> servers;  // live until exit
  std::lock_guard lock(mutex);
  RoomAddress local{"127.0.0.1", settings.embeddedPort};
  if (servers.count(settings.embeddedPort)) return local;
  ServerSettings server;
  server.port = settings.embeddedPort;
  if (auto started = RoomServer::Start(server))
    servers[settings.embeddedPort] = std::move(started);
  else
    LogLine(LogLevel::Info, "port %u is taken: using the room server already there", settings.embeddedPort);
  return local;
}

}  // namespace net
