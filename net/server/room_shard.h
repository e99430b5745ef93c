#pragma once
// One ENet host of the room server (and, when asked, a WebSocket listener beside it) and the rooms it hosts. A
// WebSocket connection is a client like an ENet peer: the rooms never ask which side a player came in on. A shard is
// driven by one thread at a time through Service(); it shares nothing with other shards but the RoomDirectory, which
// never blocks. Every inbound message is size-checked (by ENet before reassembly, by Beast before it is taken in),
// rate-limited and decoded whole before it touches a room; a refused one answers the sender with Refused (at most a
// few a second) and changes nothing. What waits to be sent to one client is bounded (ShardLimits): a client that
// cannot keep up loses its unreliable traffic, then its connection, never the rooms around it.
#include <enet/enet.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/protocol/limits.h"
#include "net/protocol/messages.h"
#include "net/server/backoff.h"
#include "net/server/node_directory.h"
#include "net/server/random_index.h"
#include "net/server/room.h"
#include "net/server/room_directory.h"
#include "net/server/server_clock.h"
#include "net/server/shard_limits.h"
#include "net/server/shard_stats.h"
#include "net/server/source_budgets.h"
#include "net/server/token_bucket.h"
#include "net/server/ws_listener.h"

namespace net {

struct AddressState;

struct ShardClient {
  ENetPeer* peer = nullptr;   // its link: an ENet peer,
  WsPeer* socket = nullptr;   // or a WebSocket connection
  uint32_t host = 0;          // its IPv4 address, in ENet's byte order
  AddressState* address = nullptr;  // kept by the shard while the address has a connection
  uint64_t connectedAtMs = 0;
  uint64_t heardAtMs = 0;  // the last message from it, or when its match's watch begins (matchSilenceMs)
  bool welcomed = false;
  bool passing = false;  // welcomed at a full shard for the operation that brought it, not yet heard
  bool sentOn = false;   // redirected: it goes, and counts no more here
  // Sent here for the room it asks for (Hello.placed), until that operation is answered: not moved on to balance the
  // nodes or to chase a random room. A named join that failed used to leave it placed, and its random search
  // next made a room where no other searcher looks.
  bool placed = false;
  uint32_t dropReason = 0;  // nonzero: being disconnected with this code; sent nothing more
  std::string version;
  std::string nickname;
  Properties properties;  // carried into every room this client enters
  Room* room = nullptr;
  int32_t actor = 0;
  TokenBucket budget;
  TokenBucket bytes;
  Backoff misses;                 // named joins that found no seat
  std::vector<Room*> createdRooms;  // live rooms this connection created
  size_t queuedBytes = 0;         // waiting to be sent to it: measured, plus what was queued since
  uint64_t reportWindowMs = 0;    // refusals and log lines are limited per second per client
  uint64_t awaiting = 0;          // the ticket of the node directory's answer its room operation waits for
  std::unique_ptr<Message> asked; // that operation, run again with the answer
  int reportsInWindow = 0;
  ShardClient(ENetPeer* p, WsPeer* s, uint32_t h, uint64_t nowMs, const ShardLimits& limits);
  const void* Link() const { return peer ? static_cast<const void*>(peer) : socket; }
};

// What a shard keeps of one remote address while it has connections, rooms or misses to remember.
struct AddressState {
  size_t connections = 0;
  size_t rooms = 0;
  TokenBucket bytes;
  Backoff misses;
  explicit AddressState(const ShardLimits& limits)
      : bytes(limits.addressBytesPerSecond, limits.addressByteBurst), misses(limits.addressMisses) {}
};

class RoomShard {
 public:
  RoomShard(int index, RoomDirectory& directory, ServerClock clock, const ShardLimits& limits = {});
  ~RoomShard();
  RoomShard(const RoomShard&) = delete;
  RoomShard& operator=(const RoomShard&) = delete;

  // Binds the host; false (and logged) when the address is taken or invalid. Port 0 picks a free one.
  bool Bind(const std::string& address, uint16_t port);
  uint16_t Port() const { return host_ ? host_->address.port : 0; }
  // Opens the WebSocket side (after Bind); false (and logged) when the port cannot be had. Port 0 picks a free one.
  bool BindWs(const std::string& address, uint16_t port);
  uint16_t WsPort() const { return ws_ ? ws_->Port() : 0; }
  // Handles what arrived within timeoutMs and the node directory's answers, sends the answers and expires rooms
  // and seats.
  void Service(uint32_t timeoutMs);
  const ShardStats& Stats() const { return stats_; }

 private:
  // ENet's hook for every datagram the host receives: answers a locate query (within its source's budget) itself,
  // and ends the wait for a wake datagram.
  static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent* event);
  void AnswerLocate();
  // ENet walks every slot up to the host's peerCount at each service call and flush, in use or not, which made a
  // message cost more the more slots stood idle. The host is told of the slots up to the last one in use and a
  // spare margin, and one more for each connection that opens before the next trim: slots past it are free, and no
  // datagram names them (ENet's own check drops one that does).
  void TrimSlots();
  void OnConnect(ENetPeer* peer);
  void OnDisconnect(ENetPeer* peer);
  void OnReceive(ShardClient& c, const uint8_t* data, size_t size);
  // --- room_shard_ws.cpp: the WebSocket connections, which come and go as ENet peers do
  bool OnWsOpen(WsPeer& socket);  // false: its address or the shard has as many connections as it may
  void OnWsMessage(WsPeer& socket, const uint8_t* data, size_t size);
  void OnWsClosed(WsPeer& socket);
  // The client's own side of the shard: its ENet or its WebSocket port, for a Redirect.
  uint16_t PortOf(const ShardClient& c, int shard) const;
  void Sweep(uint64_t nowMs);
  // Remembers when the room next has seats or itself to expire; the sweep looks at it then. Called whenever that
  // may have come sooner: a player left, or a room was made that nobody entered.
  void Schedule(const Room& room);
  void Forget(ShardClient& c);  // its room seat (kept for a rejoin), its rooms' creator and its address
  // Disconnects the client with `reason` once the message at hand is handled; nothing more is sent to it.
  void Drop(ShardClient& c, uint32_t reason);
  void FinishDrops();

  // --- room_shard_rooms.cpp
  void Handle(ShardClient& c, const Hello& m);
  void Handle(ShardClient& c, const JoinRandom& m);
  void Handle(ShardClient& c, const JoinRandomOrCreate& m);
  void Handle(ShardClient& c, const CreateRoom& m);
  void Handle(ShardClient& c, const JoinOrCreate& m);
  void Handle(ShardClient& c, const JoinRoom& m);
  void Handle(ShardClient& c, const Rejoin& m);
  void Handle(ShardClient& c, const LeaveRoom& m);
  void Handle(ShardClient& c, const SetRoomFlags& m);
  void Handle(ShardClient& c, const SetPlayer& m);
  void Handle(ShardClient& c, const SetRoomProperties& m);
  void Handle(ShardClient& c, const ClockPing& m);
  bool ReadyToJoin(ShardClient& c);
  // Runs a join or creation by name on the room's shard (else redirects there), unless the client or its address
  // missed too many lately and `proven` (when given) does not vouch for it; a try that does not end in the room
  // counts as a miss.
  template <class Attempt>
  void TryNamed(ShardClient& c, const std::string& name, Attempt attempt, const std::function<bool()>& proven = {});
  // The inactive seat of this room that the rejoin's actor and token may take, within its lifetime; else nullptr.
  Seat* KeptSeat(const std::string& version, const Rejoin& m);
  // Where a named operation is served: here; at the name's home shard; at the shard where its room was made away
  // from its full home (or is to be made, when the client waits at a full shard); or nowhere, every shard being
  // full.
  enum class Where { Here, Home, Away, Nowhere };
  std::pair<Where, int> Serving(ShardClient& c, const std::string& name);
  void SendOn(ShardClient& c, int shard);  // a Redirect to that shard
  // Sends the client to another shard or node. It counts there from now on, not here, and its link here is
  // closed once the redirect is delivered (or within kGoneMs): the client's own goodbye is a single datagram, a
  // burst loses some, and their slots and counts stayed here until ENet's time-out, so that in a burst the shards
  // looked full and turned clients away.
  void SendAway(ShardClient& c, uint16_t port, const std::string& host = {});
  Room* Find(const std::string& version, const std::string& name);
  std::string ServerRoomName(const std::string& version);  // a free name of this shard's own
  // The named room of this shard; otherwise answers that there is no such room and gives nullptr.
  // `op` asked for it (run again with the directory's answer when the room may be on another node).
  Room* Hosted(ShardClient& c, const std::string& name, const Message& op);
  Room* CreateHere(ShardClient& c, const std::string& name, const RoomOptions& options);
  void Enter(ShardClient& c, Room& room, bool created);
  // Lets the client into the room, unless it is closed, full or already past its lifetime (answered with `gone`).
  void Admit(ShardClient& c, Room& room, JoinError gone = JoinError::NoSuchRoom);
  void Leave(ShardClient& c, bool keepSeat);
  void Publish(Room& room);  // its joinability, for random joins
  void CloseRoom(Room& room);
  // Takes the room off the index and its creator's counts; the caller erases it.
  void Unlist(Room& room);

  // --- room_shard_nodes.cpp: rooms on other nodes, through the node directory
  // Where a room that is not on this shard may be. Alone: the answer at once (Find and TakeRandom: None; Claim:
  // Here). Otherwise the answer that `op` was run again with, or, asked now, nullopt: the client waits, and `op`
  // runs again when the answer comes. `name`: of the room (Find, Claim); `limit`: its player limit (TakeRandom).
  // `balance`: a Claim for the least loaded node, unless the client was placed.
  std::optional<DirectoryAnswer> Beyond(ShardClient& c, DirectoryAsk ask, const std::string& name, uint8_t limit,
                                        Message op, bool balance = false);
  // Sends the client where the answer says, or tells it `none` (or that the directory is unavailable).
  void Follow(ShardClient& c, const DirectoryAnswer& answer, JoinError none);
  // Sends a client that asks for a new room to a clearly less loaded node; true when it did.
  bool Balance(ShardClient& c);
  bool TakeAnswers();  // true when any came
  void ListBeyond(Room& room, bool listed);

  // --- room_shard_relay.cpp
  void Handle(ShardClient& c, const Rpc& m);
  void Handle(ShardClient& c, const Event& m);
  void Handle(ShardClient& c, const Instantiate& m);
  void Handle(ShardClient& c, const Destroy& m);
  void Handle(ShardClient& c, const Transfer& m);
  void Handle(ShardClient& c, const Stream& m);
  // Server-to-client kinds are never accepted from a client.
  template <class M>
  void Handle(ShardClient& c, const M&) {
    Refuse(c, Refusal::Malformed, "not a client message");
  }
  // Relays the message at hand as it came: its sender was checked to be the client itself, so its bytes are the
  // stamped message, and re-encoding them would only cost time.
  void Relay(Room& room, const ShardClient* except, bool reliable);
  void RelayTo(ShardClient& to, bool reliable);
  void RelayToMaster(ShardClient& c, bool reliable);
  // In a room and naming itself as sender; otherwise refused.
  bool Speaks(ShardClient& c, int32_t sender);
  bool KnownView(Room& room, int32_t viewId) const;
  // The sender's view if it speaks for itself and may control it (its owner or the master); else refused, nullptr.
  ViewInfo* ControlledView(ShardClient& c, int32_t sender, int32_t viewId);

  // --- sending
  // Hands the packet to ENet for the client unless its queue is past a bound (see ShardLimits); true when queued.
  bool Queue(ShardClient& c, ENetPacket* packet, bool reliable);
  void Send(ShardClient& c, const Message& m, bool reliable = true);
  void SendBytes(ShardClient& c, const uint8_t* data, size_t size, bool reliable);
  void Broadcast(Room& room, const Message& m, const ShardClient* except = nullptr, bool reliable = true);
  void BroadcastBytes(Room& room, const uint8_t* data, size_t size, const ShardClient* except, bool reliable);
  void Refuse(ShardClient& c, Refusal refusal, const std::string& detail);
  bool MayReport(ShardClient& c);

  const int index_;
  const ShardLimits limits_;
  RoomDirectory& directory_;
  ServerClock clock_;
  ENetHost* host_ = nullptr;
  size_t slots_ = 0;  // ENet peers allocated
  // Owns the clients, by link (ShardClient::Link); each ENet peer's data points at its client, so that a message
  // finds its sender without a lookup.
  std::unordered_map<const void*, std::unique_ptr<ShardClient>> clients_;
  std::unique_ptr<WsListener> ws_;  // none: the shard has no WebSocket side
  size_t wsClients_ = 0;
  std::span<const uint8_t> inbound_;  // the message at hand, while it is handled
  SourceBudgets locates_;
  size_t welcomed_ = 0;
  std::unordered_map<uint32_t, AddressState> addresses_;
  std::unordered_map<std::string, std::unique_ptr<Room>> rooms_;  // by RoomKey
  RandomIndex random_;
  using Deadline = std::pair<uint64_t, std::string>;  // when, RoomKey; stale ones are skipped
  std::priority_queue<Deadline, std::vector<Deadline>, std::greater<>> deadlines_;
  std::vector<ShardClient*> drops_;
  uint64_t nextRoomName_ = 1;
  std::unordered_map<uint64_t, ShardClient*> awaiting_;  // by ticket
  uint64_t nextTicket_ = 0;
  const DirectoryAnswer* answered_ = nullptr;  // while an operation runs again with its answer
  bool sentOn_ = false;  // the operation at hand sent its client to the node that holds the room
  ShardStats stats_;
  uint64_t lastSweepMs_ = 0;
};

}  // namespace net
