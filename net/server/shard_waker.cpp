#include "net/server/shard_waker.h"

#include <cstring>

namespace net {

namespace {
constexpr uint8_t kWake[] = {0xff, 0xff, 'w', 'a', 'k', 'e'};  // peer id 0xffff: no ENet peer's
}

bool IsWakeDatagram(const uint8_t* data, size_t size) {
  return size == sizeof kWake && std::memcmp(data, kWake, sizeof kWake) == 0;
}

bool IsOwnAddress(uint32_t from, uint32_t own) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&from);
  return bytes[0] == 127 || (own != ENET_HOST_ANY && from == own);
}

ShardWaker::ShardWaker(const std::string& bindAddress, std::vector<uint16_t> ports)
    : socket_(enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM)), ports_(std::move(ports)) {
  const bool wildcard = bindAddress == "0.0.0.0" || bindAddress.empty();
  enet_address_set_host_ip(&address_, wildcard ? "127.0.0.1" : bindAddress.c_str());
}

ShardWaker::~ShardWaker() {
  if (socket_ != ENET_SOCKET_NULL) enet_socket_destroy(socket_);
}

void ShardWaker::Wake(int shard) {
  if (socket_ == ENET_SOCKET_NULL) return;
  ENetAddress to = address_;
  to.port = ports_[static_cast<size_t>(shard)];
  ENetBuffer buffer{const_cast<uint8_t*>(kWake), sizeof kWake};
  enet_socket_send(socket_, &to, &buffer, 1);
}

}  // namespace net
