#include "net/client/room_client.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>

#include "net/client/port_unreachable.h"
#include "net/client/shard_locator.h"
#include "net/protocol/codec.h"
#include "net/protocol/enet_init.h"
#include "net/protocol/limits.h"
#include "net/protocol/net_log.h"
#include "net/protocol/shard_map.h"

namespace net {

namespace {
constexpr uint32_t kPingIntervalMs = 2000;
constexpr uint32_t kTimeoutMinimumMs = 5000;  // ENet's own: resends alone never drop a link sooner

uint32_t SteadyMs() {
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}
}  // namespace

const char* DisconnectCauseName(DisconnectCause cause) {
  switch (cause) {
    case DisconnectCause::ConnectFailed: return "ConnectFailed";
    case DisconnectCause::Timeout: return "Timeout";
    case DisconnectCause::DisconnectByServer: return "DisconnectByServer";
    case DisconnectCause::DisconnectByClient: return "DisconnectByClient";
    case DisconnectCause::ServerFull: return "ServerFull";
    case DisconnectCause::TooSlow: return "TooSlow";
  }
  return "Unknown";
}

RoomClient::RoomClient(LocalClock clock)
    : clock_(clock ? std::move(clock) : LocalClock(SteadyMs)), locator_(std::make_unique<ShardLocator>()) {}

RoomClient::~RoomClient() {
  if (peer_) enet_peer_disconnect_now(peer_, 0);
  if (host_) enet_host_destroy(host_);
}

uint32_t RoomClient::SentBytes() const { return host_ ? host_->totalSentData : 0; }

bool RoomClient::Connect(const std::string& host, uint16_t port) {
  if (state_ != State::Idle) {
    LogLine(LogLevel::Warn, "connect: already connected or connecting");
    return false;
  }
  if (!host_) {
    ENetAddress local{};
    const bool bind = !localAddress_.empty();
    if (bind && enet_address_set_host_ip(&local, localAddress_.c_str()) != 0) {
      LogLine(LogLevel::Error, "connect: %s is not an IP address", localAddress_.c_str());
      return false;
    }
    if (!EnsureEnet() || !(host_ = enet_host_create(bind ? &local : nullptr, 1, kChannelCount, 0, 0))) {
      LogLine(LogLevel::Error, "connect: cannot create a client host");
      return false;
    }
    WatchPortUnreachable(host_->socket);
  }
  if (host != hostName_ || port != basePort_) shardPorts_.clear();
  hostName_ = host;
  basePort_ = port;
  announced_ = false;
  if (!shardPorts_.empty()) return ConnectToShard();
  ENetAddress address{};
  if (enet_address_set_host(&address, hostName_.c_str()) != 0) {
    LogLine(LogLevel::Error, "connect: unknown host %s", hostName_.c_str());
    return false;
  }
  address.port = port;
  // Asked from the address the connections will come from, as a server behind a filter would expect.
  ENetAddress local = host_->address;
  local.port = 0;
  if (!locator_->Start(address, localAddress_.empty() ? nullptr : &local, SteadyMs())) return ConnectTo(port, false);
  state_ = State::Locating;
  return true;
}

void RoomClient::PollLocator() {
  switch (locator_->Poll(SteadyMs(), shardPorts_)) {
    case ShardLocator::Outcome::Waiting:
      return;
    case ShardLocator::Outcome::Found:
      if (!ConnectToShard()) OnDisconnected(DisconnectCause::ConnectFailed);
      return;
    case ShardLocator::Outcome::GaveUp:
      if (!ConnectTo(basePort_, false)) OnDisconnected(DisconnectCause::ConnectFailed);
      return;
  }
}

bool RoomClient::ConnectToShard() {
  if (std::optional<uint16_t> home = pendingOp_ ? HomePort(*pendingOp_) : std::nullopt) return ConnectTo(*home, true);
  return ConnectTo(shardPorts_[random_() % shardPorts_.size()], false);
}

std::optional<uint16_t> RoomClient::HomePort(const Message& op) const {
  if (shardPorts_.empty()) return std::nullopt;
  const std::string* name = std::visit(
      [](const auto& m) -> const std::string* {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, net::CreateRoom>) return m.name.empty() ? nullptr : &m.name;
        if constexpr (std::is_same_v<M, JoinOrCreate> || std::is_same_v<M, net::JoinRoom> ||
                      std::is_same_v<M, Rejoin>)
          return &m.name;
        return nullptr;
      },
      op);
  if (!name) return std::nullopt;
  return shardPorts_[HomeShard(gameVersion_, *name, static_cast<int>(shardPorts_.size()))];
}

bool RoomClient::ConnectTo(uint16_t port, bool placed) {
  port_ = port;
  redirected_ = placed;
  return StartConnect();
}

void RoomClient::MoveTo(uint16_t port) {
  enet_peer_disconnect_now(peer_, 0);
  // Only a move for a room's sake is placed there; one to make room may be sent on again if that shard filled.
  if (!ConnectTo(port, pendingOp_.has_value())) OnDisconnected(DisconnectCause::ConnectFailed);
}

bool RoomClient::StartConnect() {
  ENetAddress address{};
  if (enet_address_set_host(&address, hostName_.c_str()) != 0) {
    LogLine(LogLevel::Error, "connect: unknown host %s", hostName_.c_str());
    return false;
  }
  address.port = port_;
  peer_ = enet_host_connect(host_, &address, kChannelCount, 0);
  if (!peer_) return false;
  uint32_t limit = 1u << std::clamp(settings_.resendAllowance, 1, 20);
  enet_peer_timeout(peer_, limit, std::min(kTimeoutMinimumMs, settings_.disconnectTimeoutMs),
                    settings_.disconnectTimeoutMs);
  state_ = State::Connecting;
  return true;
}

void RoomClient::Disconnect() {
  if (state_ == State::Locating) {
    locator_->Stop();
    return OnDisconnected(DisconnectCause::DisconnectByClient);
  }
  if (!peer_) return;
  enet_peer_disconnect_now(peer_, 0);
  OnDisconnected(DisconnectCause::DisconnectByClient);
}

void RoomClient::Service() {
  if (!host_) return;
  if (state_ == State::Locating) PollLocator();
  ENetEvent event;
  int got = 0;
  while (host_ && (got = enet_host_service(host_, &event, 0)) > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        OnConnected();
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        if (event.peer == peer_) OnDisconnected(CauseOf(event.data));
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        if (event.peer == peer_) OnPacket(event.packet->data, event.packet->dataLength);
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
  // The socket reports an error: nobody may be listening at the server's port any more.
  if (got < 0 && peer_ && PortUnreachable(host_->socket, peer_->address)) {
    DisconnectCause cause = state_ == State::Connecting ? DisconnectCause::ConnectFailed : DisconnectCause::Timeout;
    enet_peer_reset(peer_);
    OnDisconnected(cause);
    return;
  }
  if (state_ == State::Ready && clock_() - lastPingMs_ >= kPingIntervalMs) Ping();
  enet_host_flush(host_);
}

DisconnectCause RoomClient::CauseOf(uint32_t data) const {
  if (state_ == State::Connecting) return DisconnectCause::ConnectFailed;
  switch (data) {
    case 0: return DisconnectCause::Timeout;  // ENet's own: the link went silent
    case kServerFullCode: return DisconnectCause::ServerFull;
    case kTooSlowCode: return DisconnectCause::TooSlow;
    default: return DisconnectCause::DisconnectByServer;
  }
}

void RoomClient::OnConnected() {
  state_ = State::Handshake;
  Send(Hello{gameVersion_, nickname_, redirected_});
  // Sent for its room, the connection is not moved on: what it is for may follow the hello at once.
  pipelined_ = redirected_ && pendingOp_;
  if (pipelined_) {
    Send(SetPlayer{nickname_, properties_});
    Send(*pendingOp_);
  }
}

void RoomClient::OnDisconnected(DisconnectCause cause) {
  if (cause == DisconnectCause::ConnectFailed) shardPorts_.clear();  // the server may have changed: ask again
  peer_ = nullptr;
  state_ = State::Idle;
  pendingOp_.reset();
  ClearRoom();
  LogLine(LogLevel::Info, "disconnected: %s", DisconnectCauseName(cause));
  if (callbacks.disconnected) callbacks.disconnected(cause);
}

void RoomClient::ClearRoom() {
  inRoom_ = false;
  players_.clear();
  viewOwners_.clear();
}

void RoomClient::OnPacket(const uint8_t* data, size_t size) {
  std::optional<Message> m = Decode(data, size);
  if (!m) {
    LogLine(LogLevel::Warn, "dropped a malformed message of %zu bytes from the server", size);
    return;
  }
  std::visit([this](const auto& msg) { Handle(msg); }, *m);
}

bool RoomClient::Send(const Message& message, bool reliable, bool checked) {
  if (!peer_ || state_ == State::Connecting) return false;
  std::vector<uint8_t> bytes = Encode(message);
  if (checked && bytes.size() > kMaxMessageBytes) {
    LogLine(LogLevel::Warn, "not sent: a message of %zu bytes is over the limit", bytes.size());
    return false;
  }
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (enet_peer_send(peer_, reliable ? kReliableChannel : kUnreliableChannel, packet) == 0) return true;
  enet_packet_destroy(packet);
  return false;
}

bool RoomClient::SendRaw(const Message& message, bool reliable) { return Send(message, reliable, false); }

bool RoomClient::Require(bool inRoom, const char* operation) const {
  bool ok = state_ == State::Ready && (!inRoom || inRoom_);
  if (!ok) LogLine(LogLevel::Warn, "%s: %s", operation, inRoom ? "not in a room" : "not connected");
  return ok;
}

void RoomClient::Ping() {
  lastPingMs_ = clock_();
  Send(ClockPing{lastPingMs_});
}

uint32_t RoomClient::ServerTimeMs() const { return clock_() + clockOffsetMs_; }

const Properties& RoomClient::RoomProperties() const {
  static const Properties kNone;
  return inRoom_ ? room_.properties : kNone;
}

int RoomClient::PlayerCount() const {
  return static_cast<int>(std::count_if(players_.begin(), players_.end(), [](auto& p) { return p.second.active; }));
}

int32_t RoomClient::OwnerOf(int32_t viewId) const {
  auto it = viewOwners_.find(viewId);
  return it == viewOwners_.end() ? 0 : it->second;
}

}  // namespace net
