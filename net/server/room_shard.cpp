#include "net/server/room_shard.h"

#include <algorithm>

#include "net/protocol/codec.h"
#include "net/protocol/limits.h"
#include "net/protocol/net_log.h"
#include "net/protocol/shard_map.h"
#include "net/server/shard_waker.h"

namespace net {

namespace {
constexpr uint64_t kSweepIntervalMs = 100;
constexpr int kReportsPerSecond = 5;
// Free ENet slots kept within the host's walk for newcomers, who take the first free one (and a burst of them one
// each as their datagrams come).
constexpr size_t kSpareSlots = 128;
// How long a shard that stops gives its WebSocket clients' closes to go out.
constexpr uint32_t kWsDrainMs = 200;
constexpr int kReceiveBufferBytes = 4 << 20;
// ENet's intercept hook carries no pointer of ours; a host is only ever serviced by its shard's own thread.
thread_local RoomShard* tServing = nullptr;

// Bytes of the packets ENet holds for the peer: not yet sent, or sent and not yet acknowledged.
size_t QueuedBytes(ENetPeer& peer) {
  size_t bytes = 0;
  for (ENetList* list : {&peer.outgoingCommands, &peer.sentReliableCommands})
    for (ENetListIterator it = enet_list_begin(list); it != enet_list_end(list); it = enet_list_next(it))
      bytes += reinterpret_cast<ENetOutgoingCommand*>(it)->fragmentLength;
  return bytes;
}

size_t QueuedBytesOf(const ShardClient& c) { return c.peer ? QueuedBytes(*c.peer) : c.socket->QueuedBytes(); }
}  // namespace

ShardClient::ShardClient(ENetPeer* p, WsPeer* s, uint32_t h, uint64_t nowMs, const ShardLimits& limits)
    : peer(p),
      socket(s),
      host(h),
      connectedAtMs(nowMs),
      heardAtMs(nowMs),
      budget(kMessagesPerSecond, kMessageBurst),
      bytes(limits.connectionBytesPerSecond, limits.connectionByteBurst),
      misses(limits.connectionMisses) {}

RoomShard::RoomShard(int index, RoomDirectory& directory, ServerClock clock, const ShardLimits& limits)
    : index_(index),
      limits_(limits),
      directory_(directory),
      clock_(std::move(clock)),
      locates_(limits.locatesPerSourcePerSecond, limits.locateSourceBurst, limits.maxLocateSources) {}

RoomShard::~RoomShard() {
  if (!host_) return;
  // Tell every client at once, so that it reports the server's going rather than waiting for a time-out.
  for (auto& [link, client] : clients_) {
    if (client->peer) enet_peer_disconnect_now(client->peer, kServerClosingCode);
    else client->socket->Close(kServerClosingCode);
  }
  if (ws_) ws_->Drain(kWsDrainMs);
  host_->peerCount = slots_;  // every slot is reset and freed
  enet_host_destroy(host_);
}

bool RoomShard::Bind(const std::string& address, uint16_t port) {
  ENetAddress addr{};
  if (enet_address_set_host_ip(&addr, address.c_str()) != 0) {
    LogLine(LogLevel::Error, "event=bind_failed shard=%d address=%s reason=bad_address", index_, address.c_str());
    return false;
  }
  addr.port = port;
  slots_ = limits_.maxClients + limits_.handshakeSlots;
  host_ = enet_host_create(&addr, slots_, kChannelCount, 0, 0);
  if (!host_) {
    LogLine(LogLevel::Warn, "event=bind_failed shard=%d address=%s port=%u reason=taken", index_, address.c_str(), port);
    return false;
  }
  // ENet asks for 256 KB, a few milliseconds of a full shard's datagrams: a shard thread kept from its core longer
  // than that on a busy machine lost datagrams, which ENet resends only after its retransmit time-out (hundreds of
  // milliseconds). The system may grant less (net.core.rmem_max).
  enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, kReceiveBufferBytes);
  // ENet refuses a packet past this before it reassembles anything, and stops taking a peer's data while this
  // much of it waits: otherwise one fragment announcing 32 MB would make it hold 32 MB.
  host_->maximumPacketSize = kMaxMessageBytes;
  host_->maximumWaitingData = 16 * kMaxMessageBytes;
  host_->duplicatePeers = limits_.maxConnectionsPerAddress;
  host_->intercept = &RoomShard::Intercept;
  directory_.SetPort(index_, Port());
  return true;
}

int ENET_CALLBACK RoomShard::Intercept(ENetHost* host, ENetEvent*) {
  RoomShard* shard = tServing && tServing->host_ == host ? tServing : nullptr;
  // Ends the wait at once (ENet reports it as an error), so that Service() takes the directory's answers now. Only
  // this machine wakes its shards; from anywhere else the bytes are dropped like any stray datagram.
  if (IsWakeDatagram(host->receivedData, host->receivedDataLength))
    return IsOwnAddress(host->receivedAddress.host, host->address.host) ? -1 : 1;
  if (IsLocateQuery(host->receivedData, host->receivedDataLength)) {
    if (shard) shard->AnswerLocate();
    return 1;  // taken: not ENet's
  }
  // A datagram that names no peer opens a connection: a burst of them finds as many free slots within the walk.
  const uint8_t* header = host->receivedData;
  bool opening = host->receivedDataLength >= 2 && (header[0] << 8 | header[1]) % 0x1000 == 0xfff;
  if (shard && opening && host->peerCount < shard->slots_) ++host->peerCount;
  return 0;
}

void RoomShard::AnswerLocate() {
  if (!locates_.Take(host_->receivedAddress.host, clock_())) return;
  std::vector<uint8_t> answer = LocateAnswer(directory_.Ports(), Port());
  ENetBuffer buffer{answer.data(), answer.size()};
  enet_socket_send(host_->socket, &host_->receivedAddress, &buffer, 1);
}

void RoomShard::Service(uint32_t timeoutMs) {
  tServing = this;
  // The shard sets no bandwidth limits, so ENet's once-a-second throttle has only one thing to do: after anyone
  // connected or left, send every peer the same "no limit" again, a reliable datagram each (2,048 at once, about
  // 10 ms of this thread, holding up every room). Keeping its epoch current skips it.
  host_->bandwidthThrottleEpoch = enet_time_get();
  TrimSlots();
  ENetEvent event;
  // With a WebSocket side the wait is for either side: its listener waits, and ENet takes what came meanwhile.
  if (ws_) ws_->Wait(timeoutMs);
  int got = enet_host_service(host_, &event, ws_ ? 0 : timeoutMs);
  bool handled = TakeAnswers() || got > 0;
  while (got > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        OnConnect(event.peer);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        OnDisconnect(event.peer);
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        if (auto* c = static_cast<ShardClient*>(event.peer->data))
          OnReceive(*c, event.packet->data, event.packet->dataLength);
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
    FinishDrops();
    got = enet_host_check_events(host_, &event);
  }
  Sweep(clock_());
  // Answers go out now rather than at the next service call; an idle pass sends nothing, so it skips the walk
  // over every peer that a flush costs.
  if (handled) enet_host_flush(host_);
}

void RoomShard::TrimSlots() {
  size_t used = host_->peerCount;
  while (used > 0 && host_->peers[used - 1].state == ENET_PEER_STATE_DISCONNECTED) --used;
  host_->peerCount = std::min(slots_, used + kSpareSlots);
}

void RoomShard::OnConnect(ENetPeer* peer) {
  auto& c = clients_[peer] = std::make_unique<ShardClient>(peer, nullptr, peer->address.host, clock_(), limits_);
  peer->data = c.get();
  c->address = &addresses_.try_emplace(c->host, limits_).first->second;
  ++c->address->connections;
}

void RoomShard::OnDisconnect(ENetPeer* peer) {
  auto* c = static_cast<ShardClient*>(peer->data);
  if (!c) return;  // dropped by the server already
  Forget(*c);
  peer->data = nullptr;
  clients_.erase(peer);
}

void RoomShard::Forget(ShardClient& c) {
  if (c.room) Leave(c, true);
  if (c.awaiting) awaiting_.erase(c.awaiting);
  for (Room* room : c.createdRooms) room->creator = nullptr;
  --c.address->connections;
  if (c.welcomed && !c.sentOn) directory_.SetClients(index_, --welcomed_);
}

void RoomShard::Drop(ShardClient& c, uint32_t reason) {
  if (c.dropReason != 0) return;
  if (reason < stats_.drops.size()) stats_.drops[reason].fetch_add(1, std::memory_order_relaxed);
  c.dropReason = reason;
  drops_.push_back(&c);
}

void RoomShard::FinishDrops() {
  // Leaving a room tells the others, which may drop one of them too: the list may grow while it is walked.
  for (size_t i = 0; i < drops_.size(); ++i) {
    ShardClient* c = drops_[i];
    // Discards what was queued for the client and tells it why; an ENet slot is freed when the peer answers or times
    // out.
    if (c->peer) {
      enet_peer_disconnect(c->peer, c->dropReason);
      c->peer->data = nullptr;
    } else {
      c->socket->Close(c->dropReason);
      --wsClients_;
    }
    Forget(*c);
    clients_.erase(c->Link());
  }
  drops_.clear();
}

void RoomShard::OnReceive(ShardClient& c, const uint8_t* data, size_t size) {
  if (c.dropReason != 0) return;
  stats_.messages.fetch_add(1, std::memory_order_relaxed);
  uint64_t now = clock_();
  c.heardAtMs = now;
  double bytes = static_cast<double>(size);
  if (!c.bytes.Take(now, bytes) || !c.address->bytes.Take(now, bytes)) return Drop(c, kTooMuchCode);
  if (!c.budget.Take(now)) return Refuse(c, Refusal::RateLimited, "");
  std::optional<Message> m = Decode(data, size);
  if (!m) {
    if (MayReport(c)) LogLine(LogLevel::Warn, "event=malformed shard=%d bytes=%zu", index_, size);
    return Refuse(c, Refusal::Malformed, "");
  }
  if (!c.welcomed && !std::holds_alternative<Hello>(*m)) return Refuse(c, Refusal::Malformed, "hello first");
  inbound_ = {data, size};
  std::visit([this, &c](const auto& msg) { Handle(c, msg); }, *m);
  inbound_ = {};
  bool roomOperation = std::visit(
      [](const auto& msg) {
        using M = std::decay_t<decltype(msg)>;
        return std::is_same_v<M, JoinRandom> || std::is_same_v<M, JoinRandomOrCreate> ||
               std::is_same_v<M, CreateRoom> || std::is_same_v<M, JoinOrCreate> || std::is_same_v<M, JoinRoom> ||
               std::is_same_v<M, Rejoin>;
      },
      *m);
  if (roomOperation && !c.awaiting) c.placed = false;  // answered: what it asks for next may be anywhere
  // Heard out at a full shard: in a room here, sent on, or let go, since there is no room for it here.
  if (c.passing && roomOperation) {
    c.passing = false;
    if (!c.room && !c.sentOn && !c.awaiting) Drop(c, kServerFullCode);
  }
}

void RoomShard::Sweep(uint64_t nowMs) {
  if (nowMs - lastSweepMs_ < kSweepIntervalMs) return;
  lastSweepMs_ = nowMs;
  size_t queued = 0;
  for (auto& [link, client] : clients_) {
    client->queuedBytes = QueuedBytesOf(*client);
    queued += client->queuedBytes;
    if (!client->welcomed && nowMs - client->connectedAtMs >= limits_.helloTimeoutMs) Drop(*client, kNoHelloCode);
    // A client in a match says something several times a second (its clock pings at least). One that wakes up
    // after it was let go is told it was too slow to answer.
    if (client->room && !client->room->options.open && nowMs >= client->heardAtMs + limits_.matchSilenceMs)
      Drop(*client, kTooSlowCode);
  }
  FinishDrops();
  if (ws_) ws_->Sweep(nowMs);
  locates_.Forget(nowMs);
  for (auto it = addresses_.begin(); it != addresses_.end();) {
    const AddressState& a = it->second;
    it = a.connections == 0 && a.rooms == 0 && a.misses.Idle(nowMs) ? addresses_.erase(it) : std::next(it);
  }
  // Only the rooms with something due: a walk over all of them (20,000 empty rooms kept waiting take about 3 ms)
  // would hold up every room of the shard ten times a second.
  while (!deadlines_.empty() && deadlines_.top().first <= nowMs) {
    std::string key = deadlines_.top().second;
    deadlines_.pop();
    auto it = rooms_.find(key);
    if (it == rooms_.end()) continue;
    Room& room = *it->second;
    std::vector<int32_t> gone = room.ExpireSeats(nowMs);
    for (int32_t actor : gone) Broadcast(room, PlayerLeft{actor, false});
    if (room.Expired(nowMs)) {
      Unlist(room);
      rooms_.erase(it);
      continue;
    }
    if (!gone.empty()) Publish(room);  // a freed seat may make it joinable again
    Schedule(room);
  }
  stats_.queuedBytes.store(queued, std::memory_order_relaxed);
  stats_.rooms.store(rooms_.size(), std::memory_order_relaxed);
  stats_.wsConnections.store(wsClients_, std::memory_order_relaxed);
  FinishDrops();
}

void RoomShard::Schedule(const Room& room) {
  if (std::optional<uint64_t> due = room.NextDeadline()) deadlines_.emplace(*due, RoomKey(room.version, room.name));
}

bool RoomShard::Queue(ShardClient& c, ENetPacket* packet, bool reliable) {
  if (c.dropReason != 0) return false;
  size_t bound = reliable ? limits_.hardQueueBytes : limits_.softQueueBytes;
  if (c.queuedBytes + packet->dataLength > bound) {
    c.queuedBytes = QueuedBytesOf(c);  // the estimate only grows between sweeps: measure before acting
    if (c.queuedBytes + packet->dataLength > bound) {
      if (reliable) Drop(c, kTooSlowCode);
      return false;
    }
  }
  if (c.socket) {
    bool taken = c.socket->Send(packet);
    if (taken) c.queuedBytes += packet->dataLength;
    return taken;
  }
  // ENet has one largest-packet limit for both ways; what the server sends may be larger than what it takes.
  host_->maximumPacketSize = kMaxServerMessageBytes;
  bool queued = enet_peer_send(c.peer, reliable ? kReliableChannel : kUnreliableChannel, packet) == 0;
  host_->maximumPacketSize = kMaxMessageBytes;
  if (queued) c.queuedBytes += packet->dataLength;
  return queued;
}

void RoomShard::Send(ShardClient& c, const Message& m, bool reliable) {
  std::vector<uint8_t> bytes = Encode(m);
  SendBytes(c, bytes.data(), bytes.size(), reliable);
}

void RoomShard::SendBytes(ShardClient& c, const uint8_t* data, size_t size, bool reliable) {
  ENetPacket* packet = enet_packet_create(data, size, reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!Queue(c, packet, reliable)) enet_packet_destroy(packet);
}

void RoomShard::Broadcast(Room& room, const Message& m, const ShardClient* except, bool reliable) {
  std::vector<uint8_t> bytes = Encode(m);
  BroadcastBytes(room, bytes.data(), bytes.size(), except, reliable);
}

void RoomShard::BroadcastBytes(Room& room, const uint8_t* data, size_t size, const ShardClient* except,
                               bool reliable) {
  // One packet shared by every receiver: ENet frees it when the last one has sent it.
  ENetPacket* packet = enet_packet_create(data, size, reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  for (auto& [actor, seat] : room.seats)
    if (seat.active() && seat.client != except) Queue(*seat.client, packet, reliable);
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
  stats_.refusals[static_cast<size_t>(refusal)].fetch_add(1, std::memory_order_relaxed);
  if (MayReport(c)) Send(c, Refused{refusal, detail});
}

}  // namespace net
