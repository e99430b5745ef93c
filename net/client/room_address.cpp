#include "net/client/embedded_room_server.h"

#include "net/protocol/net_log.h"

namespace net {

std::optional<RoomAddress> ParseRoomAddress(const std::string& text) {
  size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  std::string digits = text.substr(colon + 1);
  if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  long port = std::stol(digits);
  if (port < 1 || port > 65535) return std::nullopt;
  return RoomAddress{text.substr(0, colon), static_cast<uint16_t>(port)};
}

std::optional<RoomAddress> ConfiguredRoomAddress(const RoomServiceSettings& settings) {
  std::optional<RoomAddress> address = ParseRoomAddress(settings.address);
  if (!address) LogLine(LogLevel::Error, "room server address \"%s\" is not HOST:PORT", settings.address.c_str());
  return address;
}

}  // namespace net
