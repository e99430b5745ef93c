#pragma once
// Wakes a shard's thread from its wait for traffic, so that an answer of the node directory is handled at once and
// not at the end of the wait: one small datagram to the shard's own port, which the shard takes before ENet sees it.
// Anyone may send the same bytes; all they earn is an early end to one wait.
#include <enet/enet.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace net {

bool IsWakeDatagram(const uint8_t* data, size_t size);
// Whether a datagram from `from` (network order) comes from this machine: loopback, or the shard's own address.
bool IsOwnAddress(uint32_t from, uint32_t own);

class ShardWaker {
 public:
  // The shards listen on bindAddress (a wildcard: reached on loopback) at these ports.
  ShardWaker(const std::string& bindAddress, std::vector<uint16_t> ports);
  ~ShardWaker();
  ShardWaker(const ShardWaker&) = delete;
  ShardWaker& operator=(const ShardWaker&) = delete;
  void Wake(int shard);  // from any one thread at a time

 private:
  ENetSocket socket_;
  ENetAddress address_{};
  std::vector<uint16_t> ports_;
};

}  // namespace net
