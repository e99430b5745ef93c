#pragma once
// One WebSocket connection as its shard sees it: a client's link beside the ENet peers, carrying the same messages,
// one binary frame each. Driven by the shard's thread only.
#include <cstddef>
#include <cstdint>
#include <functional>

typedef struct _ENetPacket ENetPacket;

namespace net {

class WsPeer {
 public:
  virtual ~WsPeer() = default;
  // IPv4 address of the remote end, in ENet's byte order, so that both sides count one address together.
  virtual uint32_t Host() const = 0;
  // Queues the packet's bytes as one binary frame behind what waits; holds a reference to the packet until it is
  // written, as ENet does; false (nothing held) once it is closing.
  virtual bool Send(ENetPacket* packet) = 0;
  // Bytes queued and not yet handed to the socket (whose own buffer is kept small: see ShardLimits).
  virtual size_t QueuedBytes() const = 0;
  // Discards what waits and closes with code 4000 + reason (reason 0: a plain close). No event comes after this.
  virtual void Close(uint32_t reason) = 0;
};

// What a WebSocket listener tells its shard, on the shard's thread.
struct WsEvents {
  std::function<bool(WsPeer&)> opened;  // a TCP connection came; false: refused, closed at once
  std::function<void(WsPeer&, const uint8_t* data, size_t size)> received;  // a whole binary message
  std::function<void(WsPeer&)> closed;  // the link went by itself (or broke the rules), not after Close()
};

}  // namespace net
