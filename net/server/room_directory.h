#pragma once
// The rooms of every shard of one server process, by game version and name, and each shard's port.
// Shards consult it to find where a room lives, to reserve a new name and to pick a random room; the hosting shard
// keeps each entry's joinability up to date. Thread-safe: every shard thread calls it.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace net {

class RoomDirectory {
 public:
  explicit RoomDirectory(int shards) : ports_(shards, 0) {}

  struct Placement {
    int shard = 0;
    bool reserved = false;  // the name was free and now belongs to the caller's shard
  };
  // Where the room lives; nullopt when there is no such room.
  std::optional<int> Find(const std::string& version, const std::string& name) const;
  // Reserves the name for `shard` unless the room exists; tells which happened.
  Placement FindOrReserve(const std::string& version, const std::string& name, int shard);
  // A visible, open room with a free seat and this player limit (0: any), oldest first; rooms on `shard` first.
  std::optional<std::pair<std::string, int>> PickRandom(const std::string& version, uint8_t maxPlayers,
                                                         int shard) const;
  void SetJoinable(const std::string& version, const std::string& name, bool joinable, uint8_t limit);
  void Remove(const std::string& version, const std::string& name);

  void SetPort(int shard, uint16_t port);
  uint16_t Port(int shard) const;
  // Where a newly arrived client is placed: the shards in turn. Counting clients instead would lag behind a burst
  // of arrivals (a client counts only once it reaches its shard) and send the whole burst to one shard.
  int NextShard();

 private:
  struct Entry {
    int shard;
    uint64_t seq;
    bool joinable = false;
    uint8_t limit = 0;
  };
  using Key = std::pair<std::string, std::string>;  // version, name
  mutable std::mutex mutex_;
  std::map<Key, Entry> rooms_;
  std::map<std::string, std::map<uint64_t, std::string>> joinable_;  // version -> creation seq -> name
  uint64_t nextSeq_ = 0;
  std::vector<uint16_t> ports_;
  uint64_t arrivals_ = 0;
};

}  // namespace net
