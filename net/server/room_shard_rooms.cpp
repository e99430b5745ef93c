// Room membership on a shard: hello, joins and creations (redirected to the shard that hosts the room), leaving,
// room flags, player and room properties, the clock.
#include <algorithm>
#include <utility>

#include "net/protocol/codec.h"
#include "net/protocol/limits.h"
#include "net/protocol/net_log.h"
#include "net/server/room_shard.h"
#include "net/server/seat_token.h"
#include "net/server/text_check.h"

namespace net {

namespace {
// A redirected client has this long to take its redirect: ENet's shortest time-out on the game's side too, which a
// slow, lossy link still meets.
constexpr uint32_t kGoneMs = 5000;

bool NicknameOk(const std::string& nickname) { return nickname.empty() || IsCleanName(nickname); }

// Merges `changes` into `props`; nothing merged, and the reason, when they are not clean or the result would hold
// too many keys or bytes.
const char* Merge(Properties& props, const Properties& changes) {
  if (!AreCleanProperties(changes)) return "keys and strings must be clean text";
  // Works on a copy, so a refused change leaves props as it was. The limits apply to the merged
  // result: {a, b} changed by {b, c} counts as three keys, not four.
  Properties merged = props;
  for (auto& [key, value] : changes) merged[key] = value;
  if (merged.size() > kMaxProperties) return "keys";
  // The size is that of the encoded message, and the same measure serves player properties and
  // room properties.
  if (Encode(SetRoomProperties{merged}).size() > kMaxPropertyBytes) return "bytes";
  props = std::move(merged);
  return nullptr;
}
}  // namespace

void RoomShard::Handle(ShardClient& c, const Hello& m) {
  if (c.welcomed || !IsCleanName(m.gameVersion) || !NicknameOk(m.nickname))
    return Refuse(c, Refusal::Malformed, "bad hello");
  bool full = welcomed_ >= limits_.maxClients;
  // A client that came by itself chose this shard at random among them (or, knowing nothing of the shards, entered
  // at the first port), and stays unless it is full: sending the first port's arrivals on in turn would overfill the
  // other shards by as many.
  if (!m.placed && full) {
    std::optional<int> target = directory_.NextShard();
    if (!target) return Drop(c, kServerFullCode);
    if (*target != index_) return SendOn(c, *target);
  }
  // Sent here for a room of this shard, which has filled since: it is heard out, then placed in its room here,
  // sent on to the shard where its room is (or is made), or told the server is full.
  c.passing = full;
  c.placed = m.placed;
  c.welcomed = true;
  directory_.SetClients(index_, ++welcomed_);
  c.version = m.gameVersion;
  c.nickname = m.nickname;
  Send(c, Welcome{static_cast<uint32_t>(clock_())});
}

bool RoomShard::ReadyToJoin(ShardClient& c) {
  if (!c.room && !c.awaiting && !c.sentOn) return true;
  Send(c, JoinFailed{JoinError::BadRequest});
  return false;
}

template <class Attempt>
void RoomShard::TryNamed(ShardClient& c, const std::string& name, Attempt attempt,
                         const std::function<bool()>& proven) {
  if (!ReadyToJoin(c)) return;
  if (!IsCleanName(name)) return Send(c, JoinFailed{JoinError::BadRequest});
  auto [where, shard] = Serving(c, name);
  if (where == Where::Nowhere) return Drop(c, kServerFullCode);
  // The name alone decides its home shard, so a redirect there tells nothing of the room and is no miss.
  if (where == Where::Home) return SendOn(c, shard);
  uint64_t now = clock_();
  AddressState& address = *c.address;
  if ((c.misses.Blocked(now) || address.misses.Blocked(now)) && !(proven && proven()))
    return Send(c, JoinFailed{JoinError::TooManyAttempts});
  if (where == Where::Away) {
    // Sent on to a room made away from its home tells that it exists: it counts as the miss a failed join would.
    c.misses.Fail(now);
    address.misses.Fail(now);
    return SendOn(c, shard);
  }
  attempt();
  // Waiting for the node directory: counted once it has answered and the operation ran again. Sent to the node
  // that holds the room: no miss, as a join that finds its room here is none.
  if (c.room || c.dropReason != 0 || c.awaiting || std::exchange(sentOn_, false)) return;
  c.misses.Fail(now);
  address.misses.Fail(now);
}

std::pair<RoomShard::Where, int> RoomShard::Serving(ShardClient& c, const std::string& name) {
  const std::string key = RoomKey(c.version, name);
  const int home = directory_.HomeOf(c.version, name);
  if (home == index_ && rooms_.count(key)) return {Where::Here, index_};
  if (std::optional<int> away = directory_.Away(key)) return {*away == index_ ? Where::Here : Where::Away, *away};
  if (home != index_ && !directory_.Full(home)) return {Where::Home, home};
  // Here, at its home or away from a full one, the client has a place of its own.
  if (!c.passing) return {Where::Here, index_};
  // The home is full: its new rooms are made on the first shard after it with room.
  std::optional<int> next = directory_.OverflowShard(home);
  if (!next) return {Where::Nowhere, 0};
  return {*next == index_ ? Where::Here : Where::Away, *next};
}

void RoomShard::SendOn(ShardClient& c, int shard) { SendAway(c, PortOf(c, shard)); }

void RoomShard::SendAway(ShardClient& c, uint16_t port, const std::string& host) {
  if (c.welcomed && !c.sentOn) directory_.SetClients(index_, --welcomed_);
  c.sentOn = true;
  Send(c, Redirect{port, host});
  // A WebSocket client's own close travels on TCP and is not lost; an ENet goodbye is one datagram.
  if (!c.peer) return;
  enet_peer_timeout(c.peer, 0, kGoneMs, kGoneMs);
  enet_peer_disconnect_later(c.peer, kSentOnCode);
}

Room* RoomShard::Find(const std::string& version, const std::string& name) {
  auto it = rooms_.find(RoomKey(version, name));
  return it == rooms_.end() ? nullptr : it->second.get();
}

void RoomShard::Handle(ShardClient& c, const JoinRandom& m) {
  if (!ReadyToJoin(c)) return;
  if (Room* room = random_.Oldest(c.version, m.maxPlayers)) return Admit(c, *room, JoinError::NoRandomRoom);
  if (std::optional<int> shard = directory_.ShardWithRandomRoom(c.version, m.maxPlayers, index_))
    return SendOn(c, *shard);
  // Sent here for a room that someone else took on the way: it opens one here rather than chase another.
  if (c.placed) return Send(c, JoinFailed{JoinError::NoRandomRoom});
  if (auto answer = Beyond(c, DirectoryAsk::TakeRandom, "", m.maxPlayers, m))
    Follow(c, *answer, JoinError::NoRandomRoom);
}

void RoomShard::Handle(ShardClient& c, const JoinRandomOrCreate& m) {
  if (!ReadyToJoin(c)) return;
  const uint8_t limit = m.options.maxPlayers;
  while (Room* room = random_.Oldest(c.version, limit)) {
    if (!room->Expired(clock_())) return Admit(c, *room);
    CloseRoom(*room);  // the sweep had not come to it yet
  }
  // A full shard makes no room of its own: the search goes on at one with room.
  if (c.passing) {
    std::optional<int> next = directory_.NextShard();
    return next ? SendOn(c, *next) : Drop(c, kServerFullCode);
  }
  // A room waiting on another node first; else a new one at the shard where this node's random rooms gather. A
  // client sent here for its room makes it here: the room it was sent for was taken on the way, and the gathering
  // moves on with every room taken, so in a burst chasing it again outran the client's few redirects.
  if (!c.placed) {
    std::optional<DirectoryAnswer> answer = Beyond(c, DirectoryAsk::TakeRandom, "", limit, m);
    if (!answer) return;
    if (answer->kind == DirectoryAnswer::Kind::Elsewhere) return Follow(c, *answer, JoinError::NoRandomRoom);
    int gathering = directory_.GatheringShard(index_, c.version, limit);
    if (gathering != index_) return SendOn(c, gathering);
  }
  RoomOptions options = m.options;
  options.visible = options.open = true;  // a random room, found by the next one who searches
  if (Room* room = CreateHere(c, ServerRoomName(c.version), options)) return Enter(c, *room, true);
  directory_.Release(index_, c.version, limit);
}

std::string RoomShard::ServerRoomName(const std::string& version) {
  // A name of this shard's own, so that joins by name find the room here.
  std::string name;
  do {
    name = "room-" + std::to_string(index_) + "-" + std::to_string(nextRoomName_++);
  } while (directory_.HomeOf(version, name) != index_ || Find(version, name));
  return name;
}

void RoomShard::Handle(ShardClient& c, const CreateRoom& m) {
  if (!m.name.empty()) {
    return TryNamed(c, m.name, [&] {
      if (Find(c.version, m.name)) return Send(c, JoinFailed{JoinError::NameTaken});
      std::optional<DirectoryAnswer> answer = Beyond(c, DirectoryAsk::Claim, m.name, 0, m);
      if (!answer) return;
      if (answer->kind != DirectoryAnswer::Kind::Here)
        return Send(c, JoinFailed{answer->kind == DirectoryAnswer::Kind::Unavailable ? JoinError::Unavailable
                                                                                    : JoinError::NameTaken});
      if (Room* room = CreateHere(c, m.name, m.options)) Enter(c, *room, true);
    });
  }
  if (!ReadyToJoin(c) || Balance(c)) return;
  if (Room* room = CreateHere(c, ServerRoomName(c.version), m.options)) Enter(c, *room, true);
}

void RoomShard::Handle(ShardClient& c, const JoinOrCreate& m) {
  TryNamed(c, m.name, [&] {
    if (Room* room = Find(c.version, m.name)) return Admit(c, *room);
    std::optional<DirectoryAnswer> answer = Beyond(c, DirectoryAsk::Claim, m.name, 0, m, true);
    if (!answer) return;
    if (answer->kind != DirectoryAnswer::Kind::Here) return Follow(c, *answer, JoinError::NoSuchRoom);
    if (Room* room = CreateHere(c, m.name, m.options)) Enter(c, *room, true);
  });
}

Room* RoomShard::Hosted(ShardClient& c, const std::string& name, const Message& op) {
  if (Room* room = Find(c.version, name)) return room;
  if (auto answer = Beyond(c, DirectoryAsk::Find, name, 0, op)) Follow(c, *answer, JoinError::NoSuchRoom);
  return nullptr;
}

void RoomShard::Handle(ShardClient& c, const JoinRoom& m) {
  TryNamed(c, m.name, [&] {
    if (Room* room = Hosted(c, m.name, m)) Admit(c, *room);
  });
}

Seat* RoomShard::KeptSeat(const std::string& version, const Rejoin& m) {
  Room* room = Find(version, m.name);
  if (!room) return nullptr;
  auto seat = room->seats.find(m.actor);
  // The lifetime is checked here as well as by the sweep, so a late rejoin never depends on the sweep's timing.
  if (seat == room->seats.end() || seat->second.active() || seat->second.token != m.token ||
      clock_() - seat->second.leftAtMs >= room->options.playerTtlMs)
    return nullptr;
  return &seat->second;
}

void RoomShard::Handle(ShardClient& c, const Rejoin& m) {
  auto attempt = [&] {
    Room* room = Hosted(c, m.name, m);
    if (!room) return;
    Seat* seat = KeptSeat(c.version, m);
    if (!seat) return Send(c, JoinFailed{JoinError::CannotRejoin});
    seat->client = &c;
    seat->nickname = c.nickname;
    seat->properties = c.properties;
    if (room->master == 0) room->master = m.actor;
    c.room = room;
    c.actor = m.actor;
    Enter(c, *room, false);
  };
  // A seat token cannot be guessed, so one that fits proves the seat: its player comes back whatever others behind
  // the same address missed, and a scanner that is blocked learns nothing either way.
  TryNamed(c, m.name, attempt, [&] { return KeptSeat(c.version, m) != nullptr; });
}

Room* RoomShard::CreateHere(ShardClient& c, const std::string& name, const RoomOptions& options) {
  AddressState& address = *c.address;
  if (rooms_.size() >= limits_.maxRooms || c.createdRooms.size() >= limits_.maxRoomsPerConnection ||
      address.rooms >= limits_.maxRoomsPerAddress) {
    Send(c, JoinFailed{JoinError::TooManyRooms});
    return nullptr;
  }
  // Away from its home, two shards must never both make it: the directory gives it to the first.
  if (directory_.HomeOf(c.version, name) != index_) {
    if (int owner = directory_.ClaimAway(RoomKey(c.version, name), index_); owner != index_) {
      SendOn(c, owner);
      return nullptr;
    }
  }
  RoomOptions capped = options;
  capped.emptyRoomTtlMs = std::min(capped.emptyRoomTtlMs, limits_.maxRoomTtlMs);
  capped.playerTtlMs = std::min(capped.playerTtlMs, limits_.maxRoomTtlMs);
  auto [it, inserted] = rooms_.emplace(RoomKey(c.version, name), nullptr);
  if (!inserted) {  // callers look first; a second room under one key must never replace the first
    Send(c, JoinFailed{JoinError::NameTaken});
    return nullptr;
  }
  it->second = std::make_unique<Room>(c.version, name, capped, clock_());
  Room& room = *it->second;
  room.creator = &c;
  room.creatorAddress = c.host;
  c.createdRooms.push_back(&room);
  ++address.rooms;
  return &room;
}

void RoomShard::Admit(ShardClient& c, Room& room, JoinError gone) {
  if (room.Expired(clock_())) {
    // This destroys the room, so the reference is dead from here on and only `gone` may be used.
    CloseRoom(room);
    return Send(c, JoinFailed{gone});
  }
  if (std::optional<JoinError> no = room.Refusal()) return Send(c, JoinFailed{*no});
  Enter(c, room, false);
}

void RoomShard::Enter(ShardClient& c, Room& room, bool created) {
  if (!c.room) {
    std::optional<uint64_t> token = NewSeatToken();
    if (!token) {
      LogLine(LogLevel::Error, "no seat token: the system's random source failed");
      Schedule(room);  // a room just made stays empty
      return Send(c, JoinFailed{JoinError::BadRequest});
    }
    Seat& seat = room.AddSeat(&c, c.nickname, c.properties, *token);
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
  Schedule(room);
  Publish(room);
}

void RoomShard::Unlist(Room& room) {
  if (directory_.HomeOf(room.version, room.name) != index_)
    directory_.ReleaseAway(RoomKey(room.version, room.name), index_);
  if (int delta = random_.Set(room, false)) {
    directory_.CountJoinable(index_, room.version, room.Limit(), delta);
    ListBeyond(room, false);
  }
  if (NodeDirectory* nodes = directory_.Nodes()) nodes->Release(room.version, room.name);
  if (room.creator) std::erase(room.creator->createdRooms, &room);
  if (auto a = addresses_.find(room.creatorAddress); a != addresses_.end()) --a->second.rooms;
}

void RoomShard::CloseRoom(Room& room) {
  Unlist(room);
  rooms_.erase(RoomKey(room.version, room.name));
}

void RoomShard::Publish(Room& room) {
  if (int delta = random_.Set(room, room.options.visible && room.Joinable())) {
    directory_.CountJoinable(index_, room.version, room.Limit(), delta);
    ListBeyond(room, delta > 0);
  }
}

void RoomShard::Handle(ShardClient& c, const LeaveRoom&) {
  if (c.room) Leave(c, false);
}

void RoomShard::Handle(ShardClient& c, const SetRoomFlags& m) {
  if (!c.room) return Refuse(c, Refusal::NotInRoom, "room flags");
  Room& room = *c.room;
  if (c.actor != room.master) return Refuse(c, Refusal::NotOwner, "only the master sets the room's flags");
  if (m.open && !room.options.open) return Refuse(c, Refusal::NotOwner, "a closed room stays closed");
  // The match begins: from now on its players' silence is watched (matchSilenceMs). Each pings at the match
  // rate already, since the room holds two.
  if (room.options.open && !m.open)
    for (auto& [actor, seat] : room.seats)
      if (seat.active()) seat.client->heardAtMs = clock_();
  room.options.visible = m.visible;
  room.options.open = m.open;
  Publish(room);
  Broadcast(room, RoomUpdated{m.visible, m.open, {}});
}

void RoomShard::Handle(ShardClient& c, const SetPlayer& m) {
  if (!NicknameOk(m.nickname)) return Refuse(c, Refusal::Malformed, "nickname");
  if (const char* no = Merge(c.properties, m.properties)) return Refuse(c, Refusal::TooManyProperties, no);
  c.nickname = m.nickname;
  if (!c.room) return;
  Seat& seat = c.room->seats.at(c.actor);
  seat.nickname = c.nickname;
  seat.properties = c.properties;
  // A game device that refused its opponent's calls says so here; operators find the match in the log.
  if (m.properties.count("dispute"))
    LogLine(LogLevel::Info, "room %s: actor %d reports a dispute", c.room->name.c_str(), c.actor);
  Broadcast(*c.room, PlayerUpdated{c.actor, c.nickname, m.properties});
}

void RoomShard::Handle(ShardClient& c, const SetRoomProperties& m) {
  if (!c.room) return Refuse(c, Refusal::NotInRoom, "room properties");
  // Any player in the room may do this, not only the master.
  if (const char* no = Merge(c.room->properties, m.properties)) return Refuse(c, Refusal::TooManyProperties, no);
  Broadcast(*c.room, RoomUpdated{c.room->options.visible, c.room->options.open, m.properties});
}

void RoomShard::Handle(ShardClient& c, const ClockPing& m) {
  // The client's time is sent back as it came. The server's is cut to 32 bits, so it starts again
  // from 0 after 2^32 ms, about 49.7 days.
  Send(c, ClockPong{m.clientTime, static_cast<uint32_t>(clock_())});
}

}  // namespace net
