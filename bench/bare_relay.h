#pragma once
// The yardstick of the room service benches: a bare ENet host that forwards each packet to the other peer of its
// pair (the first packet of a peer names its pair), with nothing of the room protocol. Served by one thread.
#include <enet/enet.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace bench {

struct BareRelayHost {
  ENetHost* host = nullptr;
  std::vector<ENetPeer*> pairs = std::vector<ENetPeer*>(2 * 4096, nullptr);  // by 2 * pair + which
  // Forwards until `stop`, waiting at most a millisecond for traffic as a room shard does.
  void Serve(const std::atomic<bool>& stop);
};

}  // namespace bench
