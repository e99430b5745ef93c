#pragma once
// A loopback UDP port that takes datagrams and answers none: a room server that is not there, on a port that
// nothing else can take while the test holds it.
#include <enet/enet.h>

#include <cstdint>

namespace net::testing {

class MutePort {
 public:
  MutePort() : socket_(enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM)) {
    ENetAddress at{};
    enet_address_set_host_ip(&at, "127.0.0.1");
    if (socket_ != ENET_SOCKET_NULL && enet_socket_bind(socket_, &at) == 0 && enet_socket_get_address(socket_, &at) == 0)
      port_ = at.port;
  }
  ~MutePort() {
    if (socket_ != ENET_SOCKET_NULL) enet_socket_destroy(socket_);
  }
  MutePort(const MutePort&) = delete;
  MutePort& operator=(const MutePort&) = delete;
  uint16_t port() const { return port_; }  // 0 when no port could be had

 private:
  ENetSocket socket_;
  uint16_t port_ = 0;
};

}  // namespace net::testing
