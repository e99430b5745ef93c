#pragma once
// One room's state on the shard that hosts it: seats by actor number, the master, properties and the live views.
// Plain data with the rules that need no network: who may enter, who is master next, when the room expires.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/protocol/messages.h"

namespace net {

struct ShardClient;

// A room's identity on the server: its version and name, joined so that no two different pairs give one key.
std::string RoomKey(const std::string& version, const std::string& name);

struct Seat {
  int32_t actor = 0;
  ShardClient* client = nullptr;  // nullptr: inactive, kept for a rejoin until leftAtMs + playerTtlMs
  std::string nickname;
  Properties properties;
  uint64_t token = 0;
  uint64_t leftAtMs = 0;
  bool active() const { return client != nullptr; }
};

class Room {
 public:
  Room(std::string version, std::string name, RoomOptions options, uint64_t nowMs);

  const std::string version, name;
  RoomOptions options;
  Properties properties;
  std::map<int32_t, Seat> seats;   // by actor number
  std::vector<ViewInfo> views;     // live instantiated views, in creation order
  int32_t master = 0;              // 0 while nobody is active
  ShardClient* creator = nullptr;  // while the connection that created it lasts
  uint32_t creatorAddress = 0;     // counts against that address's rooms while the room lives

  uint8_t Limit() const;
  int ActiveCount() const;
  bool Joinable() const { return options.open && seats.size() < Limit(); }
  // Why a new player may not enter, or nullopt when it may.
  std::optional<JoinError> Refusal() const;
  // Gives the next actor number (never reused) a seat; the first active player becomes master.
  Seat& AddSeat(ShardClient* client, const std::string& nickname, const Properties& props, uint64_t token);
  // The active player after `actor` in actor order, wrapping around; 0 when there is none.
  int32_t NextMaster(int32_t actor) const;
  // Marks the seat inactive (keep) or removes it. Returns true when the master changed.
  bool Vacate(int32_t actor, bool keep, uint64_t nowMs);
  // Drops inactive seats whose lifetime ran out; returns their actor numbers.
  std::vector<int32_t> ExpireSeats(uint64_t nowMs);
  bool Expired(uint64_t nowMs) const;
  // When ExpireSeats or Expired may next change something: the first kept seat's end, or the end of an empty
  // room's lifetime; nullopt while active players hold every seat.
  std::optional<uint64_t> NextDeadline() const;

  ViewInfo* FindView(int32_t viewId);
  // The owner may destroy a view or hand it on; so may the master, for views the master created or whose creator
  // has left for good. A player's own creations stay theirs.
  bool MayControl(int32_t actor, const ViewInfo& view) const;

 private:
  int32_t nextActor_ = 1;
  uint64_t emptySinceMs_;
};

}  // namespace net
