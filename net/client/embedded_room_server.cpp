/*
 * Chooses the address the room client should use. A configured address is only parsed; otherwise a
 * server is started in this process and kept in a static map by port, so later calls find it
 * there.
 */
#include "net/client/embedded_room_server.h"

#include <map>
#include <memory>
#include <mutex>

#include "net/protocol/net_log.h"
#include "net/server/room_server.h"

namespace net {

std::optional<RoomAddress> ParseRoomAddress(const std::string& text) {
  // Splitting at the last colon lets the host contain colons itself: "::1:47810" gives the host
  // "::1".
  size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  std::string digits = text.substr(colon + 1);
  // Checking for one to five digits first keeps std::stol from throwing and refuses signs and
  // spaces; 99999 gets through here and fails the range check.
  if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  long port = std::stol(digits);
  if (port < 1 || port > 65535) return std::nullopt;
  return RoomAddress{text.substr(0, colon), static_cast<uint16_t>(port)};
}

std::optional<RoomAddress> EnsureRoomServer(const RoomServiceSettings& settings) {
  if (!settings.address.empty()) {
    std::optional<RoomAddress> address = ParseRoomAddress(settings.address);
    if (!address) LogLine(LogLevel::Error, "room server address \"%s\" is not HOST:PORT", settings.address.c_str());
    return address;
  }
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
