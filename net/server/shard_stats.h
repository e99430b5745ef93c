#pragma once
// What one shard counts for its operators: written by the shard's thread only, read by the metrics endpoint's
// threads at any time (relaxed atomics: each figure is true of some recent moment).
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "net/protocol/messages.h"

namespace net {

struct ShardStats {
  std::atomic<uint64_t> messages{0};  // taken from clients, refused ones included
  std::array<std::atomic<uint64_t>, static_cast<size_t>(Refusal::Last) + 1> refusals{};  // by Refusal
  std::array<std::atomic<uint64_t>, kTooMuchCode + 1> drops{};  // clients let go, by disconnect code
  std::atomic<uint64_t> redirects{0};  // clients sent to another shard or node
  std::atomic<size_t> rooms{0};
  std::atomic<size_t> wsConnections{0};  // WebSocket connections, upgraded or not, as of its last sweep
  std::atomic<size_t> queuedBytes{0};  // waiting to be sent to its clients, as of its last sweep
};

}  // namespace net
