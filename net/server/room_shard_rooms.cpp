// Room membership on a shard: hello, joins and creations (redirected to the shard that hosts the room), leaving,
// room flags, player and room properties, the clock.
#include "net/protocol/limits.h"
#include "net/protocol/net_log.h"
#include "net/server/room_shard.h"

namespace net {

namespace {
bool NameOk(const std::string& name) { return !name.empty() && name.size() <= kMaxNameBytes; }

// Merges `changes` into `props`; false (nothing merged) when the result would hold too many keys.
bool Merge(Properties& props, const Properties& changes) {
  Properties merged = props;
  for (auto& [key, value] : changes) merged[key] = value;
  if (merged.size() > kMaxProperties) return false;
  props = std::move(merged);
  return true;
}
}  // namespace

void RoomShard::Handle(ShardClient& c, const Hello& m) {
  if (c.welcomed || !NameOk(m.gameVersion) || m.nickname.size() > kMaxNameBytes)
    return Refuse(c, Refusal::Malformed, "bad hello");
  if (!m.placed)
    if (int target = directory_.NextShard(); target != index_) return Send(c, Redirect{directory_.Port(target)});
  c.welcomed = true;
  c.version = m.gameVersion;
  c.nickname = m.nickname;
  Send(c, Welcome{static_cast<uint32_t>(clock_())});
}

bool RoomShard::ReadyToJoin(ShardClient& c) {
  if (!c.room) return true;
  Send(c, JoinFailed{JoinError::BadRequest});
  return false;
}

void RoomShard::Handle(ShardClient& c, const JoinRandom& m) {
  if (!ReadyToJoin(c)) return;
  auto pick = directory_.PickRandom(c.version, m.maxPlayers, index_);
  if (!pick) return Send(c, JoinFailed{JoinError::NoRandomRoom});
  if (pick->second != index_) return Send(c, Redirect{directory_.Port(pick->second)});
  Admit(c, *rooms_.at(Key(c.version, pick->first)), JoinError::NoRandomRoom);
}

void RoomShard::Handle(ShardClient& c, const CreateRoom& m) {
  if (!ReadyToJoin(c)) return;
  std::string name = m.name;
  if (name.empty()) name = "room-" + std::to_string(index_) + "-" + std::to_string(nextRoomName_++);
  if (!NameOk(name)) return Send(c, JoinFailed{JoinError::BadRequest});
  if (!directory_.FindOrReserve(c.version, name, index_).reserved) return Send(c, JoinFailed{JoinError::NameTaken});
  if (Room* room = CreateHere(c, name, m.options)) Enter(c, *room, true);
}

void RoomShard::Handle(ShardClient& c, const JoinOrCreate& m) {
  if (!ReadyToJoin(c)) return;
  if (!NameOk(m.name)) return Send(c, JoinFailed{JoinError::BadRequest});
  RoomDirectory::Placement where = directory_.FindOrReserve(c.version, m.name, index_);
  if (where.reserved) {
    if (Room* room = CreateHere(c, m.name, m.options)) Enter(c, *room, true);
    return;
  }
  if (where.shard != index_) return Send(c, Redirect{directory_.Port(where.shard)});
  Admit(c, *rooms_.at(Key(c.version, m.name)));
}

Room* RoomShard::HostedHere(ShardClient& c, const std::string& name) {
  std::optional<int> shard = directory_.Find(c.version, name);
  if (!shard) {
    Send(c, JoinFailed{JoinError::NoSuchRoom});
    return nullptr;
  }
  if (*shard != index_) {
    Send(c, Redirect{directory_.Port(*shard)});
    return nullptr;
  }
  return rooms_.at(Key(c.version, name)).get();
}

void RoomShard::Handle(ShardClient& c, const JoinRoom& m) {
  if (!ReadyToJoin(c)) return;
  if (Room* room = HostedHere(c, m.name)) Admit(c, *room);
}

void RoomShard::Handle(ShardClient& c, const Rejoin& m) {
  if (!ReadyToJoin(c)) return;
  Room* hosted = HostedHere(c, m.name);
  if (!hosted) return;
  Room& room = *hosted;
  auto seat = room.seats.find(m.actor);
  // The lifetime is checked here as well as by the sweep, so a late rejoin never depends on the sweep's timing.
  if (seat == room.seats.end() || seat->second.active() || seat->second.token != m.token ||
      clock_() - seat->second.leftAtMs >= room.options.playerTtlMs)
    return Send(c, JoinFailed{JoinError::CannotRejoin});
  seat->second.client = &c;
  seat->second.nickname = c.nickname;
  seat->second.properties = c.properties;
  if (room.master == 0) room.master = m.actor;
  c.room = &room;
  c.actor = m.actor;
  Enter(c, room, false);
}

Room* RoomShard::CreateHere(ShardClient& c, const std::string& name, const RoomOptions& options) {
  if (rooms_.size() >= maxRooms_) {
    directory_.Remove(c.version, name);
    Send(c, JoinFailed{JoinError::TooManyRooms});
    return nullptr;
  }
  auto room = std::make_unique<Room>(c.version, name, options, clock_());
  Room* raw = room.get();
  rooms_[Key(c.version, name)] = std::move(room);
  return raw;
}

void RoomShard::Admit(ShardClient& c, Room& room, JoinError gone) {
  if (room.Expired(clock_())) {
    CloseRoom(room);
    return Send(c, JoinFailed{gone});
  }
  if (std::optional<JoinError> no = room.Refusal()) return Send(c, JoinFailed{*no});
  Enter(c, room, false);
}

void RoomShard::Enter(ShardClient& c, Room& room, bool created) {
  if (!c.room) {
    Seat& seat = room.AddSeat(&c, c.nickname, c.properties, tokens_());
    c.room = &room;
    c.actor = seat.actor;
  }
  const Seat& seat = room.seats.at(c.actor);
  Joined joined{room.name, room.options, created, c.actor, seat.token, room.master, {}, room.properties};
  for (auto& [actor, s] : room.seats) joined.players.push_back({actor, s.nickname, s.properties, s.active()});
  Send(c, joined);
  for (const ViewInfo& view : room.views) Send(c, Instantiate{view.owner, view});
  Broadcast(room, PlayerEntered{{c.actor, seat.nickname, seat.properties, true}}, &c);
  Publish(room);
}

void RoomShard::Leave(ShardClient& c, bool keepSeat) {
  Room& room = *c.room;
  bool kept = keepSeat && room.options.playerTtlMs > 0;
  bool masterChanged = room.Vacate(c.actor, keepSeat, clock_());
  c.room = nullptr;
  Broadcast(room, PlayerLeft{c.actor, kept});
  if (masterChanged && room.master != 0) Broadcast(room, MasterSwitched{room.master});
  c.actor = 0;
  if (room.Expired(clock_())) return CloseRoom(room);
  Publish(room);
}

void RoomShard::CloseRoom(Room& room) {
  directory_.Remove(room.version, room.name);
  rooms_.erase(Key(room.version, room.name));
}

void RoomShard::Publish(Room& room) {
  directory_.SetJoinable(room.version, room.name, room.options.visible && room.Joinable(), room.Limit());
}

void RoomShard::Handle(ShardClient& c, const LeaveRoom&) {
  if (c.room) Leave(c, false);
}

void RoomShard::Handle(ShardClient& c, const SetRoomFlags& m) {
  if (!c.room) return Refuse(c, Refusal::NotInRoom, "room flags");
  c.room->options.visible = m.visible;
  c.room->options.open = m.open;
  Publish(*c.room);
  Broadcast(*c.room, RoomUpdated{m.visible, m.open, {}});
}

void RoomShard::Handle(ShardClient& c, const SetPlayer& m) {
  if (m.nickname.size() > kMaxNameBytes) return Refuse(c, Refusal::Malformed, "nickname too long");
  if (!Merge(c.properties, m.properties)) return Refuse(c, Refusal::TooManyProperties, "player");
  c.nickname = m.nickname;
  if (!c.room) return;
  Seat& seat = c.room->seats.at(c.actor);
  seat.nickname = c.nickname;
  seat.properties = c.properties;
  Broadcast(*c.room, PlayerUpdated{c.actor, c.nickname, m.properties});
}

void RoomShard::Handle(ShardClient& c, const SetRoomProperties& m) {
  if (!c.room) return Refuse(c, Refusal::NotInRoom, "room properties");
  if (!Merge(c.room->properties, m.properties)) return Refuse(c, Refusal::TooManyProperties, "room");
  Broadcast(*c.room, RoomUpdated{c.room->options.visible, c.room->options.open, m.properties});
}

void RoomShard::Handle(ShardClient& c, const ClockPing& m) {
  Send(c, ClockPong{m.clientTime, static_cast<uint32_t>(clock_())});
}

}  // namespace net
