// What the game asks of RoomClient: room operations, the local player, and object traffic.

#include "net/client/room_client.h"
#include "net/protocol/limits.h"
#include "net/protocol/net_log.h"

namespace net {

bool RoomClient::RoomOperation(Message op) {
  if (!Require(false, "room operation")) return false;
  if (inRoom_ || pendingOp_) {
    LogLine(LogLevel::Warn, "room operation: already %s", inRoom_ ? "in a room" : "joining");
    return false;
  }
  // Stored before any sending, because a move sends it from the new connection. One operation
  // waits at a time, and its redirect count starts afresh.
  pendingOp_ = std::move(op);
  redirects_ = 0;
  if (std::optional<uint16_t> home = HomePort(*pendingOp_); home && *home != port_) {
    // True here means only that the move has begun. If the new connection cannot be made, the game
    // hears of it through the disconnected callback.
    MoveTo(*home);
    return true;
  }
  return Send(*pendingOp_);
}

bool RoomClient::JoinRandomRoom(uint8_t maxPlayers) { return RoomOperation(JoinRandom{maxPlayers}); }

bool RoomClient::JoinRandomOrCreateRoom(const RoomOptions& options) {
  return RoomOperation(JoinRandomOrCreate{options});
}

bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
  return RoomOperation(net::CreateRoom{name, options});
}

bool RoomClient::JoinOrCreateRoom(const std::string& name, const RoomOptions& options) {
  return RoomOperation(JoinOrCreate{name, options});
}

bool RoomClient::JoinRoom(const std::string& name) { return RoomOperation(net::JoinRoom{name}); }

bool RoomClient::ReconnectAndRejoin() {
  if (room_.name.empty() || inRoom_) {
    LogLine(LogLevel::Warn, "rejoin: %s", inRoom_ ? "already in a room" : "no room to go back to");
    return false;
  }
  Rejoin op{room_.name, room_.actor, room_.token};
  if (state_ == State::Ready) return RoomOperation(op);
  if (state_ != State::Idle) return false;
  // Must be set before Connect, which reads it to choose the shard when the ports are already
  // known.
  pendingOp_ = op;  // sent once connected to the room's shard
  if (Connect(hostName_, basePort_)) return true;
  pendingOp_.reset();
  return false;
}

void RoomClient::LeaveRoom() {
  if (!inRoom_) return;
  Send(net::LeaveRoom{});
  transport_->Flush();  // often the last word before a scene change, so it goes now
  ClearRoom();
  room_ = Joined{};  // left for good: nothing to rejoin
}

bool RoomClient::SetRoomFlags(bool visible, bool open) {
  return Require(true, "room flags") && Send(net::SetRoomFlags{visible, open});
}

void RoomClient::SetNickname(const std::string& nickname) {
  nickname_ = nickname;
  // Empty properties mean that only the name is sent. Before that point the stored name is enough,
  // since connecting sends it along.
  if (Greeted()) Send(SetPlayer{nickname_, {}});
}

void RoomClient::SetPlayerProperties(const Properties& changes) {
  // properties_ gathers every change made so far, because a new connection starts by sending the
  // full set, while a live one gets just the changes.
  for (auto& [key, value] : changes) properties_[key] = value;
  if (Greeted()) Send(SetPlayer{nickname_, changes});
}

bool RoomClient::SetRoomProperties(const Properties& changes) {
  return Require(true, "room properties") && Send(net::SetRoomProperties{changes});
}

bool RoomClient::SendRpc(int32_t viewId, const std::string& method, Target target, ValueList args,
                         int32_t targetActor) {
  if (!Require(true, method.c_str())) return false;
  Rpc rpc{room_.actor, viewId, method, target, targetActor, std::move(args)};
  // Decides whether the call runs here, on the wire, or both. All does both and Others is only
  // sent. A call to the master made by the master, or to a player by that same player, runs here
  // alone and nothing is sent.
  bool toSelf = target == Target::All || (target == Target::Master && IsMasterClient()) ||
                (target == Target::Player && targetActor == room_.actor);
  bool onlySelf = target != Target::All && target != Target::Others && toSelf;
  // Sent before it runs here, so that calls made by the local handler follow it on the wire.
  if (!onlySelf && !Send(rpc)) return false;
  if (toSelf && callbacks.rpc) callbacks.rpc(rpc);
  return true;
}

bool RoomClient::RaiseEvent(uint8_t code, ValueList content, Target receivers, bool reliable) {
  if (!Require(true, "event")) return false;
  Event event{room_.actor, code, receivers, reliable, std::move(content)};
  bool toSelf = receivers == Target::All || (receivers == Target::Master && IsMasterClient());
  // The same split as in SendRpc: an event for the master raised by the master stays local, and
  // one for everyone is sent before it runs here.
  if (!(receivers == Target::Master && toSelf) && !Send(event, reliable)) return false;
  if (toSelf && callbacks.event) callbacks.event(event);
  return true;
}

std::optional<int32_t> RoomClient::Instantiate(const std::string& templateName, Vec3f position, Quat rotation) {
  if (!Require(true, templateName.c_str())) return std::nullopt;
  // The next actor's block begins at this bound. Actor 2 may use 2 * kViewIdsPerActor + 1 up to 3
  // * kViewIdsPerActor - 1, and destroying a view does not give its id back.
  if (nextViewId_ >= (room_.actor + 1) * kViewIdsPerActor) {
    LogLine(LogLevel::Warn, "instantiate %s: no view id left", templateName.c_str());
    return std::nullopt;
  }
  ViewInfo view{nextViewId_, room_.actor, templateName, position, rotation};
  if (!Send(net::Instantiate{room_.actor, view})) return std::nullopt;
  // Advanced only after a successful send, so a failed one uses up no id, and before the callback,
  // so a listener that creates another object gets a fresh id.
  ++nextViewId_;
  viewOwners_[view.viewId] = room_.actor;
  if (callbacks.instantiated) callbacks.instantiated(view);
  return view.viewId;
}

bool RoomClient::Destroy(int32_t viewId) {
  if (!Require(true, "destroy")) return false;
  // The server's rule: the owner, or the master for what the master created or a departed player left.
  int32_t creator = viewId / kViewIdsPerActor;
  // Holds for a view the master created and then handed over, and for one whose creator has no
  // entry in players_. An inactive creator still has an entry, so the master may not destroy that
  // player's views unless it owns them.
  bool masterMay = IsMasterClient() && (creator == room_.actor || !players_.count(creator));
  if (!viewOwners_.count(viewId) || (OwnerOf(viewId) != room_.actor && !masterMay)) {
    LogLine(LogLevel::Warn, "destroy %d: not this player's to destroy", viewId);
    return false;
  }
  if (!Send(net::Destroy{room_.actor, viewId})) return false;
  // Erased before the callback, so that a second Destroy of the same view from inside it is
  // refused.
  viewOwners_.erase(viewId);
  if (callbacks.destroyed) callbacks.destroyed(viewId);
  return true;
}

bool RoomClient::TransferOwnership(int32_t viewId, int32_t newOwner) {
  return Require(true, "transfer") && Send(Transfer{room_.actor, viewId, newOwner});
}

bool RoomClient::SendStream(std::vector<ViewState> views) {
  // Sent unreliably: a lost state is not resent, as the next one replaces it.
  return Require(true, "stream") && Send(Stream{room_.actor, std::move(views)}, false);
}

}  // namespace net
