#pragma once
// What the shards of one server process know of each other, with no lock but one for rare events, so that no shard
// thread ever waits for another's work:
// - where a named room lives follows from its version and name alone (HomeShard), so a shard finds a room's shard
//   without asking anyone, and two shards never both create one;
// - each shard's port, set before any shard thread starts and only read afterwards;
// - each shard's number of welcomed clients, written by that shard only, read by the others to place newcomers;
// - per shard, counts of its joinable random rooms in buckets hashed from what a random join asks for (version and
//   player limit), written by that shard only. A shard with no match of its own sends a random join to a shard
//   whose bucket is not empty: a hint that may be stale or shared by another key, in which case that shard sends
//   the client on or tells it there is no random room (the client follows a few redirects at most);
// - per bucket, the shard where its random rooms gather: the first shard to hold a joinable room there claims it,
//   and gives it up when it holds none. A random join that creates its room when it finds none goes to that shard
//   (or claims the bucket for its own), so two such joins on two shards at once never make two waiting rooms;
// - the rooms made away from their home shard because it was full, by key: the home shard is where a room is looked
//   for first, and it sends a named join on to such a room. Only a shard that misses a room of its own names, or
//   makes or closes one away from home, takes this lock.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace net {

class NodeDirectory;

class RoomDirectory {
 public:
  RoomDirectory(int shards, size_t maxClientsPerShard);

  int Shards() const { return static_cast<int>(shards_.size()); }
  // The shard that hosts the room of this version and name, whether it exists or not.
  int HomeOf(const std::string& version, const std::string& name) const;

  void SetPort(int shard, uint16_t port);  // before the shard threads start
  uint16_t Port(int shard) const;
  std::vector<uint16_t> Ports() const;  // of every shard, in order
  void SetWsPort(int shard, uint16_t port);  // the WebSocket side's, likewise; 0: none
  uint16_t WsPort(int shard) const;
  std::vector<uint16_t> WsPorts() const;  // empty when the server has no WebSocket side

  // Where a client that came to a full shard goes: the shards in turn, skipping full ones (counting clients alone would
  // lag behind a burst of arrivals and send it all to one shard); nullopt when every shard is full.
  std::optional<int> NextShard();
  void SetClients(int shard, size_t welcomed);
  bool Full(int shard) const;
  size_t Clients() const;  // welcomed by every shard
  size_t Clients(int shard) const;

  // The directory that nodes on other machines share, if this server is one of them; set before the shard threads
  // start. nullptr: the server runs alone.
  void SetNodes(NodeDirectory* nodes) { nodes_ = nodes; }
  NodeDirectory* Nodes() const { return nodes_; }

  // The shard's count of joinable random rooms for (version, limit) changes by delta; only that shard calls it.
  void CountJoinable(int shard, const std::string& version, uint8_t limit, int delta);
  // A shard other than `except`, not full, that seems to have a joinable room for this version and limit (0: any).
  std::optional<int> ShardWithRandomRoom(const std::string& version, uint8_t limit, int except) const;
  // The shard where random rooms of this version and limit gather: the one that claimed them, or `shard` when
  // none has or the claimant is full (it takes nobody in), which then claims them.
  int GatheringShard(int shard, const std::string& version, uint8_t limit);
  // Gives the claim up when `shard` holds no joinable room under it (its creation failed).
  void Release(int shard, const std::string& version, uint8_t limit);

  // The shard of a room (by RoomKey) made away from its home, if there is one.
  std::optional<int> Away(const std::string& key) const;
  // Records `shard` as the room's, unless a shard has it already; the shard that has it.
  int ClaimAway(const std::string& key, int shard);
  void ReleaseAway(const std::string& key, int shard);
  // Where a room goes whose home shard is full: the first shard after it, in order, that is not full.
  std::optional<int> OverflowShard(int home) const;

 private:
  static constexpr size_t kBuckets = 1024;
  struct Shard {
    std::atomic<uint16_t> port{0};
    std::atomic<uint16_t> wsPort{0};
    std::atomic<size_t> clients{0};
    std::array<std::atomic<int32_t>, kBuckets> joinable{};
  };
  static size_t Bucket(const std::string& version, uint8_t limit);
  std::vector<std::unique_ptr<Shard>> shards_;
  std::array<std::atomic<int32_t>, kBuckets> gathering_{};  // per bucket, 1 + the claiming shard, or 0
  mutable std::mutex awayLock_;
  std::unordered_map<std::string, int> away_;
  const size_t maxClients_;
  std::atomic<uint64_t> arrivals_{0};
  NodeDirectory* nodes_ = nullptr;
};

}  // namespace net
