#include "net/server/room_directory.h"

#include <functional>

#include "net/protocol/shard_map.h"

namespace net {

RoomDirectory::RoomDirectory(int shards, size_t maxClientsPerShard) : maxClients_(maxClientsPerShard) {
  // Atomics cannot be moved, so the vector holds pointers.
  for (int i = 0; i < shards; ++i) shards_.push_back(std::make_unique<Shard>());
}

int RoomDirectory::HomeOf(const std::string& version, const std::string& name) const {
  return HomeShard(version, name, Shards());
}

void RoomDirectory::SetPort(int shard, uint16_t port) { shards_[shard]->port = port; }

uint16_t RoomDirectory::Port(int shard) const { return shards_[shard]->port.load(std::memory_order_relaxed); }

std::vector<uint16_t> RoomDirectory::Ports() const {
  std::vector<uint16_t> ports;
  for (int i = 0; i < Shards(); ++i) ports.push_back(Port(i));
  return ports;
}

void RoomDirectory::SetWsPort(int shard, uint16_t port) { shards_[shard]->wsPort = port; }

uint16_t RoomDirectory::WsPort(int shard) const { return shards_[shard]->wsPort.load(std::memory_order_relaxed); }

std::vector<uint16_t> RoomDirectory::WsPorts() const {
  std::vector<uint16_t> ports;
  for (int i = 0; i < Shards() && WsPort(i) != 0; ++i) ports.push_back(WsPort(i));
  return ports;
}

std::optional<int> RoomDirectory::NextShard() {
  size_t n = shards_.size();
  // With 4 shards, arrival number 6 starts at shard 2 and tries 2, 3, 0, 1.
  size_t first = arrivals_.fetch_add(1, std::memory_order_relaxed) % n;
  for (size_t k = 0; k < n; ++k)
    if (int s = static_cast<int>((first + k) % n); !Full(s)) return s;
  return std::nullopt;
}

void RoomDirectory::SetClients(int shard, size_t welcomed) {
  shards_[shard]->clients.store(welcomed, std::memory_order_relaxed);
}

bool RoomDirectory::Full(int shard) const {
  return shards_[shard]->clients.load(std::memory_order_relaxed) >= maxClients_;
}

size_t RoomDirectory::Clients(int shard) const { return shards_[shard]->clients.load(std::memory_order_relaxed); }

size_t RoomDirectory::Clients() const {
  size_t total = 0;
  for (const auto& shard : shards_) total += shard->clients.load(std::memory_order_relaxed);
  return total;
}

size_t RoomDirectory::Bucket(const std::string& version, uint8_t limit) {
  return (std::hash<std::string>{}(version) * 31 + limit) % kBuckets;
}

void RoomDirectory::CountJoinable(int shard, const std::string& version, uint8_t limit, int delta) {
  // Each room counts under its own limit and under "any limit".
  for (uint8_t asked : {limit, uint8_t{0}}) {
    size_t b = Bucket(version, asked);
    int32_t now = shards_[shard]->joinable[b].fetch_add(delta) + delta;
    int32_t expected = now == 0 ? shard + 1 : 0;
    if (now == 0 || now == delta) gathering_[b].compare_exchange_strong(expected, now == 0 ? 0 : shard + 1);
  }
}

int RoomDirectory::GatheringShard(int shard, const std::string& version, uint8_t limit) {
  std::atomic<int32_t>& slot = gathering_[Bucket(version, limit)];
  for (int32_t seen = slot.load();;) {
    if (seen == shard + 1 || (seen != 0 && !Full(seen - 1))) return seen - 1;
    if (slot.compare_exchange_weak(seen, shard + 1)) return shard;
  }
}

void RoomDirectory::Release(int shard, const std::string& version, uint8_t limit) {
  size_t b = Bucket(version, limit);
  int32_t expected = shard + 1;
  if (shards_[shard]->joinable[b].load() == 0) gathering_[b].compare_exchange_strong(expected, 0);
}

std::optional<int> RoomDirectory::ShardWithRandomRoom(const std::string& version, uint8_t limit, int except) const {
  size_t bucket = Bucket(version, limit);
  int n = Shards();
  // Starting at 1 leaves out `except` itself: for shard 2 of 4 the order is 3, 0, 1.
  for (int k = 1; k < n; ++k)
    if (int s = (except + k) % n; shards_[s]->joinable[bucket].load(std::memory_order_relaxed) > 0 && !Full(s))
      return s;
  return std::nullopt;
}

std::optional<int> RoomDirectory::Away(const std::string& key) const {
  std::lock_guard lock(awayLock_);
  auto it = away_.find(key);
  return it == away_.end() ? std::nullopt : std::optional<int>(it->second);
}

int RoomDirectory::ClaimAway(const std::string& key, int shard) {
  std::lock_guard lock(awayLock_);
  return away_.try_emplace(key, shard).first->second;
}

void RoomDirectory::ReleaseAway(const std::string& key, int shard) {
  std::lock_guard lock(awayLock_);
  if (auto it = away_.find(key); it != away_.end() && it->second == shard) away_.erase(it);
}

std::optional<int> RoomDirectory::OverflowShard(int home) const {
  for (int k = 1; k < Shards(); ++k)
    if (int s = (home + k) % Shards(); !Full(s)) return s;
  return std::nullopt;
}

}  // namespace net
