#pragma once
// The client's side of a locate query (net/protocol/shard_map.h): asks a room server's port for the ports of all
// its shards, on a socket of its own, resending a few times before it gives up (a server that predates the query,
// or a lossy link). Poll() never blocks.
#include <enet/enet.h>

#include <cstdint>
#include <vector>

namespace net {

class ShardLocator {
 public:
  ShardLocator() = default;
  ~ShardLocator() { Stop(); }
  ShardLocator(const ShardLocator&) = delete;
  ShardLocator& operator=(const ShardLocator&) = delete;

  // Sends the first query to `server` from `local` (nullptr: the system's choice); false when no socket could be
  // opened there.
  bool Start(const ENetAddress& server, const ENetAddress* local, uint32_t nowMs);
  bool Active() const { return socket_ != ENET_SOCKET_NULL; }
  enum class Outcome { Waiting, Found, GaveUp };
  // Reads what has arrived and resends when due; once Found (the ports in `ports`) or GaveUp it is stopped.
  Outcome Poll(uint32_t nowMs, std::vector<uint16_t>& ports);
  void Stop();

 private:
  void Ask(uint32_t nowMs);
  ENetSocket socket_ = ENET_SOCKET_NULL;
  ENetAddress server_{};
  uint32_t askedMs_ = 0;
  int asked_ = 0;
};

}  // namespace net
