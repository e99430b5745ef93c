#include "net/client/room_client.h"

#include <algorithm>
#include <chrono>

#include "net/protocol/codec.h"
#include "net/protocol/limits.h"
#include "net/protocol/net_log.h"
#include "net/protocol/shard_map.h"

namespace net {

namespace {

// The cast wraps about every 49.7 days, so times from this clock are compared only by unsigned
// difference.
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
    : clock_(clock ? std::move(clock) : LocalClock(SteadyMs)), transport_(MakeTransport()) {}

RoomClient::~RoomClient() = default;

uint32_t RoomClient::SentBytes() const { return transport_->SentBytes(); }

bool RoomClient::Delivered() const { return transport_->Delivered(); }

bool RoomClient::Connect(const std::string& host, uint16_t port) {
  if (state_ != State::Idle) {
    LogLine(LogLevel::Warn, "connect: already connected or connecting");
    return false;
  }
  if (!transport_->IsOpen() && !transport_->Open(localAddress_)) return false;
  if (host != hostName_ || port != basePort_) shardPorts_.clear();
  hostName_ = host;
  basePort_ = port;
  announced_ = false;
  if (!shardPorts_.empty()) return ConnectToShard();
  if (!transport_->StartLocate(hostName_, port, SteadyMs())) return ConnectTo(port, false);
  state_ = State::Locating;
  return true;
}

void RoomClient::PollLocator() {
  switch (transport_->PollLocate(SteadyMs(), shardPorts_)) {
    case Transport::Located::Waiting:
      return;
    case Transport::Located::Found:
      if (!ConnectToShard()) OnDisconnected(DisconnectCause::ConnectFailed);
      return;
    case Transport::Located::GaveUp:
      if (!ConnectTo(basePort_, false)) OnDisconnected(DisconnectCause::ConnectFailed);
      return;
  }
}

bool RoomClient::ConnectToShard() {
  // A waiting operation on a named room goes to that room's home shard, marked as placed.
  // Otherwise any shard will do: with 4 ports and a random 10, index 2 is taken. shardPorts_ must
  // not be empty here.
  if (std::optional<uint16_t> home = pendingOp_ ? HomePort(*pendingOp_) : std::nullopt) return ConnectTo(*home, true);
  return ConnectTo(shardPorts_[random_() % shardPorts_.size()], false);
}

// Gives the port of the shard that a room's name maps to under this game version. A random join,
// or a creation that leaves the name to the server, has no home and yields nullopt, as does an
// unknown shard list.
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
  // OnConnected passes this flag on in the hello, and with a pending operation it also allows that
  // operation to be sent without waiting for Welcome.
  redirected_ = placed;
  return StartConnect();
}

void RoomClient::MoveTo(uint16_t port) {
  transport_->Drop();
  // Only a move for a room's sake is placed there; one to make room may be sent on again if that shard filled.
  if (!ConnectTo(port, pendingOp_.has_value())) OnDisconnected(DisconnectCause::ConnectFailed);
}

bool RoomClient::StartConnect() {
  if (!transport_->Connect(hostName_, port_, settings_)) return false;
  state_ = State::Connecting;
  connectStartMs_ = SteadyMs();
  return true;
}

void RoomClient::Disconnect() {
  if (state_ == State::Locating) {
    transport_->StopLocate();
    return OnDisconnected(DisconnectCause::DisconnectByClient);
  }
  if (!transport_->HasConnection()) return;
  transport_->Drop();
  OnDisconnected(DisconnectCause::DisconnectByClient);
}

void RoomClient::Service() {
  if (!transport_->IsOpen()) return;
  if (state_ == State::Locating) PollLocator();
  // A transport would wait out the link's time-out for a server that is not there (ENet resending ever more slowly).
  if (state_ == State::Connecting && SteadyMs() - connectStartMs_ >= settings_.connectTimeoutMs) {
    transport_->Drop();
    OnDisconnected(DisconnectCause::ConnectFailed);
  }
  while (std::optional<TransportEvent> event = transport_->Poll()) {
    switch (event->kind) {
      case TransportEvent::Kind::Connected:
        OnConnected();
        break;
      case TransportEvent::Kind::Disconnected:
        OnDisconnected(CauseOf(event->code));
        break;
      case TransportEvent::Kind::Received:
        OnPacket(event->bytes.data(), event->bytes.size());
        break;
    }
  }
  if (state_ == State::Ready && clock_() - lastPingMs_ >= (InMatch() ? kMatchPingIntervalMs : kPingIntervalMs)) Ping();
  transport_->Flush();
}

DisconnectCause RoomClient::CauseOf(uint32_t code) const {
  if (state_ == State::Connecting) return DisconnectCause::ConnectFailed;
  switch (code) {
    case 0: return DisconnectCause::Timeout;  // the link went silent
    case kServerFullCode: return DisconnectCause::ServerFull;
    case kTooSlowCode: return DisconnectCause::TooSlow;
    default: return DisconnectCause::DisconnectByServer;
  }
}

void RoomClient::OnConnected() {
  // Set before the hello, since Send refuses everything while the state is Connecting.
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
  if (!transport_->HasConnection() || state_ == State::Connecting) return false;
  std::vector<uint8_t> bytes = Encode(message);
  if (checked && bytes.size() > kMaxMessageBytes) {
    LogLine(LogLevel::Warn, "not sent: a message of %zu bytes is over the limit", bytes.size());
    return false;
  }
  return transport_->Send(bytes, reliable);
}

bool RoomClient::SendRaw(const Message& message, bool reliable) { return Send(message, reliable, false); }

bool RoomClient::Require(bool inRoom, const char* operation) const {
  bool ok = state_ == State::Ready && (!inRoom || inRoom_);
  if (!ok) LogLine(LogLevel::Warn, "%s: %s", operation, inRoom ? "not in a room" : "not connected");
  return ok;
}

// In a match the pings go unreliable: the next one soon replaces a lost one.
void RoomClient::Ping() {
  lastPingMs_ = clock_();
  Send(ClockPing{lastPingMs_}, !InMatch());
}

uint32_t RoomClient::ServerTimeMs() const { return clock_() + clockOffsetMs_; }

const Properties& RoomClient::RoomProperties() const {
  static const Properties kNone;
  return inRoom_ ? room_.properties : kNone;
}

int RoomClient::PlayerCount() const {
  // Inactive players stay in players_ but are not counted.
  return static_cast<int>(std::count_if(players_.begin(), players_.end(), [](auto& p) { return p.second.active; }));
}

int32_t RoomClient::OwnerOf(int32_t viewId) const {
  auto it = viewOwners_.find(viewId);
  return it == viewOwners_.end() ? 0 : it->second;
}

}  // namespace net
