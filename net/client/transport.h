#pragma once
// The room client's link to the room service: one connection at a time to one shard, with a reliable ordered
// channel and an unreliable one, and the shards' locate query (net/protocol/shard_map.h). ENet over UDP in the
// native game; the page has its own. Nothing blocks: Poll() hands over what happened since the last call, one
// happening at a time. Owned and called by one RoomClient on its thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {

struct ClientSettings;

struct TransportEvent {
  enum class Kind { Connected, Disconnected, Received };
  Kind kind = Kind::Received;
  uint32_t code = 0;           // Disconnected: the server's reason (0: the link went silent or never came up)
  std::vector<uint8_t> bytes;  // Received: one whole message
};

class Transport {
 public:
  enum class Located { Waiting, Found, GaveUp };

  virtual ~Transport() = default;
  // Prepares to send from `localAddress` (empty: the system's choice); false (logged) when it cannot.
  virtual bool Open(const std::string& localAddress) = 0;
  virtual bool IsOpen() const = 0;
  // Starts connecting to host:port; Connected or Disconnected follows. False when it cannot even start.
  virtual bool Connect(const std::string& host, uint16_t port, const ClientSettings& settings) = 0;
  virtual bool HasConnection() const = 0;
  // Closes the connection at once; no Disconnected follows for it.
  virtual void Drop() = 0;
  virtual bool Send(const std::vector<uint8_t>& bytes, bool reliable) = 0;
  virtual std::optional<TransportEvent> Poll() = 0;
  // Puts what was sent on the wire now rather than at the next Poll.
  virtual void Flush() = 0;
  // Bytes put on the wire since Open (payloads with the transport's headers).
  virtual uint32_t SentBytes() const = 0;
  // Nothing sent reliably on the connection waits to go out or to be acknowledged: a process may end now without
  // losing its last messages. True with no connection.
  virtual bool Delivered() const = 0;

  // Asks host:port for its shards' ports; false when this transport cannot ask (connect to the port itself).
  virtual bool StartLocate(const std::string& host, uint16_t port, uint32_t nowMs) = 0;
  // Once Found (the ports in `ports`) or GaveUp, the query is over.
  virtual Located PollLocate(uint32_t nowMs, std::vector<uint16_t>& ports) = 0;
  virtual void StopLocate() = 0;
};

// The transport of this build's target.
std::unique_ptr<Transport> MakeTransport();

}  // namespace net
