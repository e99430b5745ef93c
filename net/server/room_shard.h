#pragma once
// One ENet host of the room server and the rooms it hosts. A shard is driven by one thread at a time through
// Service(); it shares nothing with other shards but the RoomDirectory. Every inbound message is size-checked,
// rate-limited and decoded whole before it touches a room; a refused one answers the sender with Refused (at most a
// few a second) and changes nothing.
#include <enet/enet.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>

#include "net/protocol/limits.h"
#include "net/protocol/messages.h"
#include "net/server/room.h"
#include "net/server/room_directory.h"
#include "net/server/token_bucket.h"

namespace net {

using ServerClock = std::function<uint64_t()>;  // milliseconds, never going back

struct ShardClient {
  ENetPeer* peer = nullptr;
  bool welcomed = false;
  std::string version;
  std::string nickname;
  Properties properties;  // carried into every room this client enters
  Room* room = nullptr;
  int32_t actor = 0;
  TokenBucket budget;
  uint64_t reportWindowMs = 0;  // refusals and log lines are limited per second per client
  int reportsInWindow = 0;
  explicit ShardClient(ENetPeer* p);
};

class RoomShard {
 public:
  RoomShard(int index, RoomDirectory& directory, ServerClock clock, size_t maxRooms = kMaxRoomsPerShard);
  ~RoomShard();
  RoomShard(const RoomShard&) = delete;
  RoomShard& operator=(const RoomShard&) = delete;

  // Binds the host; false (and logged) when the address is taken or invalid. Port 0 picks a free one.
  bool Bind(const std::string& address, uint16_t port);
  uint16_t Port() const { return host_ ? host_->address.port : 0; }
  // Handles what arrived within timeoutMs, sends the answers and expires rooms and seats.
  void Service(uint32_t timeoutMs);

 private:
  void OnConnect(ENetPeer* peer);
  void OnDisconnect(ENetPeer* peer);
  void OnReceive(ShardClient& c, const ENetPacket& packet);
  void Sweep(uint64_t nowMs);

  // --- room_shard_rooms.cpp
  void Handle(ShardClient& c, const Hello& m);
  void Handle(ShardClient& c, const JoinRandom& m);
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
  Room* CreateHere(ShardClient& c, const std::string& name, const RoomOptions& options);
  void Enter(ShardClient& c, Room& room, bool created);
  // The named room when this shard hosts it; otherwise answers (no such room, or a redirect) and gives nullptr.
  Room* HostedHere(ShardClient& c, const std::string& name);
  // Lets the client into the room, unless it is closed, full or already past its lifetime (answered with `gone`).
  void Admit(ShardClient& c, Room& room, JoinError gone = JoinError::NoSuchRoom);
  void Leave(ShardClient& c, bool keepSeat);
  void Publish(Room& room);  // its joinability, for random joins
  void CloseRoom(Room& room);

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
  // In a room and naming itself as sender; otherwise refused.
  bool Speaks(ShardClient& c, int32_t sender);
  bool KnownView(Room& room, int32_t viewId) const;
  // The sender's view if it speaks for itself and may control it (its owner or the master); else refused, nullptr.
  ViewInfo* ControlledView(ShardClient& c, int32_t sender, int32_t viewId);

  // --- sending
  void Send(ShardClient& c, const Message& m, bool reliable = true);
  void Broadcast(Room& room, const Message& m, const ShardClient* except = nullptr, bool reliable = true);
  void Refuse(ShardClient& c, Refusal refusal, const std::string& detail);
  bool MayReport(ShardClient& c);

  static std::string Key(const std::string& version, const std::string& name) { return version + '\n' + name; }

  const int index_;
  const size_t maxRooms_;
  RoomDirectory& directory_;
  ServerClock clock_;
  ENetHost* host_ = nullptr;
  std::unordered_map<ENetPeer*, std::unique_ptr<ShardClient>> clients_;
  std::unordered_map<std::string, std::unique_ptr<Room>> rooms_;
  uint64_t nextRoomName_ = 1;
  uint64_t lastSweepMs_ = 0;
  std::mt19937_64 tokens_;
};

}  // namespace net
