// The native game's transport: ENet over UDP, one client host with one peer at a time.
#include <enet/enet.h>

#include <algorithm>

#include "net/client/native/port_unreachable.h"
#include "net/client/native/shard_locator.h"
#include "net/client/room_client.h"
#include "net/client/transport.h"
#include "net/protocol/enet_init.h"
#include "net/protocol/limits.h"
#include "net/protocol/net_log.h"

namespace net {
namespace {

constexpr uint32_t kTimeoutMinimumMs = 5000;  // ENet's own: resends alone never drop a link sooner

class EnetTransport : public Transport {
 public:
  ~EnetTransport() override {
    if (peer_) enet_peer_disconnect_now(peer_, 0);
    if (host_) enet_host_destroy(host_);
  }

  bool Open(const std::string& localAddress) override {
    ENetAddress local{};
    const bool bind = !localAddress.empty();
    if (bind && enet_address_set_host_ip(&local, localAddress.c_str()) != 0) {
      LogLine(LogLevel::Error, "connect: %s is not an IP address", localAddress.c_str());
      return false;
    }
    if (!EnsureEnet() || !(host_ = enet_host_create(bind ? &local : nullptr, 1, kChannelCount, 0, 0))) {
      LogLine(LogLevel::Error, "connect: cannot create a client host");
      return false;
    }
    WatchPortUnreachable(host_->socket);
    bound_ = bind;
    return true;
  }
  bool IsOpen() const override { return host_ != nullptr; }

  bool Connect(const std::string& host, uint16_t port, const ClientSettings& settings) override {
    ENetAddress address{};
    if (!Resolve(host, port, address)) return false;
    unreachable_ = false;
    peer_ = enet_host_connect(host_, &address, kChannelCount, 0);
    if (!peer_) return false;
    uint32_t limit = 1u << std::clamp(settings.resendAllowance, 1, 20);
    enet_peer_timeout(peer_, limit, std::min(kTimeoutMinimumMs, settings.disconnectTimeoutMs),
                      settings.disconnectTimeoutMs);
    return true;
  }
  bool HasConnection() const override { return peer_ != nullptr; }

  void Drop() override {
    if (peer_) enet_peer_disconnect_now(peer_, 0);
    peer_ = nullptr;
  }

  bool Send(const std::vector<uint8_t>& bytes, bool reliable) override {
    if (!peer_) return false;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (enet_peer_send(peer_, reliable ? kReliableChannel : kUnreliableChannel, packet) == 0) return true;
    enet_packet_destroy(packet);
    return false;
  }

  std::optional<TransportEvent> Poll() override {
    int got = 0;
    if (std::optional<TransportEvent> event = Service(got)) return event;
    // The socket reports an error: nobody may be listening at the server's port any more, which the link's
    // silence would tell only after its time-out. The system tells the error before the datagrams already queued,
    // and the server's goodbye (with its reason) may be among them: those are read first.
    if (got < 0 && peer_ && PortUnreachable(host_->socket, peer_->address)) {
      unreachable_ = true;
      if (std::optional<TransportEvent> event = Service(got)) return event;
    }
    if (unreachable_ && peer_) {
      enet_peer_reset(peer_);
      peer_ = nullptr;
      unreachable_ = false;
      return TransportEvent{TransportEvent::Kind::Disconnected, 0, {}};
    }
    return std::nullopt;
  }

  void Flush() override {
    if (host_) enet_host_flush(host_);
  }
  uint32_t SentBytes() const override { return host_ ? host_->totalSentData : 0; }

  bool StartLocate(const std::string& host, uint16_t port, uint32_t nowMs) override {
    ENetAddress address{};
    if (!Resolve(host, port, address)) return false;
    // Asked from the address the connections will come from, as a server behind a filter would expect.
    ENetAddress local = host_->address;
    local.port = 0;
    return locator_.Start(address, bound_ ? &local : nullptr, nowMs);
  }
  Located PollLocate(uint32_t nowMs, std::vector<uint16_t>& ports) override {
    switch (locator_.Poll(nowMs, ports)) {
      case ShardLocator::Outcome::Waiting: return Located::Waiting;
      case ShardLocator::Outcome::Found: return Located::Found;
      case ShardLocator::Outcome::GaveUp: return Located::GaveUp;
    }
    return Located::GaveUp;
  }
  void StopLocate() override { locator_.Stop(); }

 private:
  // The next event of this connection; `got` is the last service call's result (< 0: the socket reported an error).
  std::optional<TransportEvent> Service(int& got) {
    ENetEvent event;
    while (host_ && (got = enet_host_service(host_, &event, 0)) > 0) {
      switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
          if (event.peer == peer_) return TransportEvent{TransportEvent::Kind::Connected, 0, {}};
          break;
        case ENET_EVENT_TYPE_DISCONNECT:
          if (event.peer == peer_) {
            peer_ = nullptr;
            return TransportEvent{TransportEvent::Kind::Disconnected, event.data, {}};
          }
          break;
        case ENET_EVENT_TYPE_RECEIVE: {
          // A packet of a peer dropped earlier is not this connection's.
          bool ours = event.peer == peer_;
          std::vector<uint8_t> bytes;
          if (ours) bytes.assign(event.packet->data, event.packet->data + event.packet->dataLength);
          enet_packet_destroy(event.packet);
          if (ours) return TransportEvent{TransportEvent::Kind::Received, 0, std::move(bytes)};
          break;
        }
        case ENET_EVENT_TYPE_NONE:
          break;
      }
    }
    return std::nullopt;
  }

  static bool Resolve(const std::string& host, uint16_t port, ENetAddress& address) {
    if (enet_address_set_host(&address, host.c_str()) != 0) {
      LogLine(LogLevel::Error, "connect: unknown host %s", host.c_str());
      return false;
    }
    address.port = port;
    return true;
  }

  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  bool unreachable_ = false;  // the server's port was found closed; what was queued before is read first
  bool bound_ = false;
  ShardLocator locator_;
};

}  // namespace

std::unique_ptr<Transport> MakeTransport() { return std::make_unique<EnetTransport>(); }

}  // namespace net
