#include "net/server/room_shard.h"

#include "net/protocol/codec.h"
#include "net/protocol/limits.h"
#include "net/protocol/net_log.h"

namespace net {

namespace {
constexpr uint64_t kSweepIntervalMs = 100;
constexpr int kReportsPerSecond = 5;
}  // namespace

ShardClient::ShardClient(ENetPeer* p) : peer(p), budget(kMessagesPerSecond, kMessageBurst) {}

RoomShard::RoomShard(int index, RoomDirectory& directory, ServerClock clock, size_t maxRooms)
    : index_(index), maxRooms_(maxRooms), directory_(directory), clock_(std::move(clock)), tokens_(std::random_device{}()) {}

RoomShard::~RoomShard() {
  if (!host_) return;
  // Tell every client at once, so that it reports the server's going rather than waiting for a time-out.
  for (auto& [peer, client] : clients_) enet_peer_disconnect_now(peer, kServerClosingCode);
  enet_host_destroy(host_);
}

bool RoomShard::Bind(const std::string& address, uint16_t port) {
  ENetAddress addr{};
  if (enet_address_set_host_ip(&addr, address.c_str()) != 0) {
    LogLine(LogLevel::Error, "bad bind address %s", address.c_str());
    return false;
  }
  addr.port = port;
  host_ = enet_host_create(&addr, kMaxClientsPerShard, kChannelCount, 0, 0);
  if (!host_) {
    LogLine(LogLevel::Warn, "cannot bind %s:%u", address.c_str(), port);
    return false;
  }
  directory_.SetPort(index_, Port());
  return true;
}

void RoomShard::Service(uint32_t timeoutMs) {
  ENetEvent event;
  int got = enet_host_service(host_, &event, timeoutMs);
  bool handled = got > 0;
  while (got > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        OnConnect(event.peer);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        OnDisconnect(event.peer);
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        if (auto it = clients_.find(event.peer); it != clients_.end()) OnReceive(*it->second, *event.packet);
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
    got = enet_host_check_events(host_, &event);
  }
  Sweep(clock_());
  // Answers go out now rather than at the next service call; an idle pass sends nothing, so it skips the walk
  // over every peer that a flush costs.
  if (handled) enet_host_flush(host_);
}

void RoomShard::OnConnect(ENetPeer* peer) { clients_[peer] = std::make_unique<ShardClient>(peer); }

void RoomShard::OnDisconnect(ENetPeer* peer) {
  auto it = clients_.find(peer);
  if (it == clients_.end()) return;
  ShardClient& c = *it->second;
  if (c.room) Leave(c, true);
  clients_.erase(it);
}

void RoomShard::OnReceive(ShardClient& c, const ENetPacket& packet) {
  if (packet.dataLength > kMaxMessageBytes)
    return Refuse(c, Refusal::TooLarge, std::to_string(packet.dataLength) + " bytes");
  if (!c.budget.Take(clock_())) return Refuse(c, Refusal::RateLimited, "");
  std::optional<Message> m = Decode(packet.data, packet.dataLength);
  if (!m) {
    if (MayReport(c)) LogLine(LogLevel::Warn, "dropped a malformed message of %zu bytes", packet.dataLength);
    return Refuse(c, Refusal::Malformed, "");
  }
  if (!c.welcomed && !std::holds_alternative<Hello>(*m)) return Refuse(c, Refusal::Malformed, "hello first");
  std::visit([this, &c](const auto& msg) { Handle(c, msg); }, *m);
}

void RoomShard::Sweep(uint64_t nowMs) {
  if (nowMs - lastSweepMs_ < kSweepIntervalMs) return;
  lastSweepMs_ = nowMs;
  for (auto it = rooms_.begin(); it != rooms_.end();) {
    Room& room = *it->second;
    std::vector<int32_t> gone = room.ExpireSeats(nowMs);
    for (int32_t actor : gone) Broadcast(room, PlayerLeft{actor, false});
    if (!room.Expired(nowMs)) {
      if (!gone.empty()) Publish(room);  // a freed seat may make it joinable again
      ++it;
      continue;
    }
    directory_.Remove(room.version, room.name);
    it = rooms_.erase(it);
  }
}

void RoomShard::Send(ShardClient& c, const Message& m, bool reliable) {
  std::vector<uint8_t> bytes = Encode(m);
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (enet_peer_send(c.peer, reliable ? kReliableChannel : kUnreliableChannel, packet) != 0)
    enet_packet_destroy(packet);
}

void RoomShard::Broadcast(Room& room, const Message& m, const ShardClient* except, bool reliable) {
  std::vector<uint8_t> bytes = Encode(m);
  // One packet shared by every receiver: ENet frees it when the last one has sent it.
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  for (auto& [actor, seat] : room.seats)
    if (seat.active() && seat.client != except)
      enet_peer_send(seat.client->peer, reliable ? kReliableChannel : kUnreliableChannel, packet);
  if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

bool RoomShard::MayReport(ShardClient& c) {
  uint64_t now = clock_();
  if (now - c.reportWindowMs >= 1000) {
    c.reportWindowMs = now;
    c.reportsInWindow = 0;
  }
  return c.reportsInWindow++ < kReportsPerSecond;
}

void RoomShard::Refuse(ShardClient& c, Refusal refusal, const std::string& detail) {
  if (MayReport(c)) Send(c, Refused{refusal, detail});
}

}  // namespace net
