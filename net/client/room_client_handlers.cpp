// What RoomClient does with each message from the server: local room state first, then the callback.

#include "net/client/room_client.h"
#include "net/protocol/limits.h"
#include "net/protocol/net_log.h"

namespace net {

namespace {
constexpr int kMaxRedirects = 3;

// Callbacks are optional, and an empty std::function would throw if called.
template <class F, class... Args>
void Call(const F& callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}
}  // namespace

void RoomClient::Handle(const Welcome&) {
  state_ = State::Ready;
  // Pings at once so that the server clock is estimated without waiting for the first interval.
  Ping();
  // OnConnected has already sent the player and the operation behind the hello; sending them again
  // would repeat the request.
  if (pipelined_) return;
  Send(SetPlayer{nickname_, properties_});
  if (pendingOp_) {
    Send(*pendingOp_);
  } else if (!announced_) {
    // Connect clears this flag but a move to another shard does not, so a move does not announce
    // the connection twice.
    announced_ = true;
    Call(callbacks.connectedToMaster);
  }
}

void RoomClient::Handle(const Redirect& m) {
  if (pendingOp_ && ++redirects_ > kMaxRedirects) {
    pendingOp_.reset();
    return Call(callbacks.joinFailed, JoinError::BadRequest);
  }
  // Another server of the same service holds the room: from now on this client belongs to that one, so that a
  // rejoin after a lost connection finds it there.
  if (!m.host.empty() && (m.host != hostName_ || m.port != port_)) {
    hostName_ = m.host;
    basePort_ = m.port;
    shardPorts_.clear();
  }
  MoveTo(m.port);
}

void RoomClient::Handle(const JoinFailed& m) {
  pendingOp_.reset();
  LogLine(LogLevel::Info, "join failed: %s", JoinErrorName(m.error));
  Call(callbacks.joinFailed, m.error);
}

void RoomClient::Handle(const Joined& m) {
  pendingOp_.reset();
  inRoom_ = true;
  room_ = m;
  players_.clear();
  for (const PlayerInfo& p : m.players) players_[p.actor] = {p.actor, p.nickname, p.properties, p.active};
  viewOwners_.clear();
  // Each actor has its own block of ids: actor 3 starts at 3 * kViewIdsPerActor + 1, so clients
  // can number their views without asking the server.
  nextViewId_ = m.actor * kViewIdsPerActor + 1;
  if (m.created) Call(callbacks.createdRoom);
  Call(callbacks.joinedRoom);
}

void RoomClient::Handle(const PlayerEntered& m) {
  const PlayerInfo& p = m.player;
  Player& player = players_[p.actor] = {p.actor, p.nickname, p.properties, true};
  Call(callbacks.playerEntered, player);
}

void RoomClient::Handle(const PlayerLeft& m) {
  auto it = players_.find(m.actor);
  if (it == players_.end()) return;
  // Copied because the entry may be erased before the callback gets it. An inactive player keeps
  // the entry, and with it the right that Destroy checks before letting the master remove that
  // player's views.
  Player player = it->second;
  player.active = false;
  if (m.inactive)
    it->second.active = false;
  else
    players_.erase(it);
  Call(callbacks.playerLeft, player);
}

void RoomClient::Handle(const MasterSwitched& m) {
  room_.master = m.master;
  Call(callbacks.masterSwitched, m.master);
}

void RoomClient::Handle(const PlayerUpdated& m) {
  auto it = players_.find(m.actor);
  if (it == players_.end()) return;
  it->second.nickname = m.nickname;
  // The message holds changes only; keys it does not name keep their values.
  for (auto& [key, value] : m.properties) it->second.properties[key] = value;
  Call(callbacks.playerPropertiesChanged, it->second, m.properties);
}

void RoomClient::Handle(const RoomUpdated& m) {
  room_.options.visible = m.visible;
  room_.options.open = m.open;
  for (auto& [key, value] : m.properties) room_.properties[key] = value;
  // A change of only the visible or open flag updates room_ without a callback.
  if (!m.properties.empty()) Call(callbacks.roomPropertiesChanged, m.properties);
}

void RoomClient::Handle(const ClockPong& m) {
  uint32_t now = clock_();
  uint32_t roundTrip = now - m.clientTime;
  roundTripMs_ = static_cast<int>(roundTrip);
  // Takes the reply to have travelled half the round trip. A ping sent at 1000 and answered at
  // 1080 with server time 50000 gives 50000 + 40 - 1080 = 48960, so ServerTimeMs reads 50040 at
  // that moment. The arithmetic wraps modulo 2^32.
  clockOffsetMs_ = m.serverTime + roundTrip / 2 - now;
}

void RoomClient::Handle(const Refused& m) {
  LogLine(LogLevel::Warn, "refused by the server: %s %s", RefusalName(m.refusal), m.detail.c_str());
  Call(callbacks.refused, m);
}

void RoomClient::Handle(const Rpc& m) { Call(callbacks.rpc, m); }

void RoomClient::Handle(const Event& m) { Call(callbacks.event, m); }

void RoomClient::Handle(const net::Instantiate& m) {
  viewOwners_[m.view.viewId] = m.view.owner;
  // A view from this actor's own block moves the counter past its id, so that Instantiate does not
  // give the id out again.
  if (m.view.viewId / kViewIdsPerActor == room_.actor) nextViewId_ = std::max(nextViewId_, m.view.viewId + 1);
  Call(callbacks.instantiated, m.view);
}

void RoomClient::Handle(const net::Destroy& m) {
  viewOwners_.erase(m.viewId);
  Call(callbacks.destroyed, m.viewId);
}

void RoomClient::Handle(const Transfer& m) {
  viewOwners_[m.viewId] = m.newOwner;
  Call(callbacks.ownershipChanged, m.viewId, m.newOwner);
}

void RoomClient::Handle(const Stream& m) {
  for (const ViewState& state : m.views) Call(callbacks.streamed, m.sender, state);
}

}  // namespace net
