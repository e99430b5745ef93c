#include "net/client/native/shard_locator.h"

#include "net/protocol/shard_map.h"

namespace net {

namespace {
constexpr uint32_t kResendMs = 100;
constexpr int kQueries = 3;
}  // namespace

bool ShardLocator::Start(const ENetAddress& server, const ENetAddress* local, uint32_t nowMs) {
  Stop();
  socket_ = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  if (socket_ == ENET_SOCKET_NULL) return false;
  if (local && enet_socket_bind(socket_, local) != 0) {
    Stop();
    return false;
  }
  enet_socket_set_option(socket_, ENET_SOCKOPT_NONBLOCK, 1);
  server_ = server;
  asked_ = 0;
  Ask(nowMs);
  return true;
}

void ShardLocator::Ask(uint32_t nowMs) {
  std::vector<uint8_t> query = LocateQuery();
  ENetBuffer buffer{query.data(), query.size()};
  enet_socket_send(socket_, &server_, &buffer, 1);
  askedMs_ = nowMs;
  ++asked_;
}

ShardLocator::Outcome ShardLocator::Poll(uint32_t nowMs, std::vector<uint16_t>& ports) {
  if (!Active()) return Outcome::GaveUp;
  uint8_t data[kLocateQueryBytes];
  ENetAddress from{};
  ENetBuffer buffer{data, sizeof data};
  for (int got; (got = enet_socket_receive(socket_, &from, &buffer, 1)) > 0;) {
    if (from.host != server_.host || from.port != server_.port) continue;
    if (auto answer = ReadLocateAnswer(data, static_cast<size_t>(got), server_.port)) {
      ports = std::move(*answer);
      Stop();
      return Outcome::Found;
    }
  }
  if (nowMs - askedMs_ < kResendMs) return Outcome::Waiting;
  if (asked_ < kQueries) {
    Ask(nowMs);
    return Outcome::Waiting;
  }
  Stop();
  return Outcome::GaveUp;
}

void ShardLocator::Stop() {
  if (socket_ != ENET_SOCKET_NULL) enet_socket_destroy(socket_);
  socket_ = ENET_SOCKET_NULL;
}

}  // namespace net
