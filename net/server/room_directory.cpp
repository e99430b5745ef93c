#include "net/server/room_directory.h"

namespace net {

std::optional<int> RoomDirectory::Find(const std::string& version, const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = rooms_.find({version, name});
  if (it == rooms_.end()) return std::nullopt;
  return it->second.shard;
}

RoomDirectory::Placement RoomDirectory::FindOrReserve(const std::string& version, const std::string& name,
                                                      int shard) {
  std::lock_guard lock(mutex_);
  auto [it, inserted] = rooms_.try_emplace({version, name}, Entry{shard, nextSeq_});
  if (inserted) ++nextSeq_;
  return {it->second.shard, inserted};
}

std::optional<std::pair<std::string, int>> RoomDirectory::PickRandom(const std::string& version,
                                                                      uint8_t maxPlayers, int shard) const {
  std::lock_guard lock(mutex_);
  auto v = joinable_.find(version);
  if (v == joinable_.end()) return std::nullopt;
  std::optional<std::pair<std::string, int>> elsewhere;
  for (auto& [seq, name] : v->second) {
    const Entry& e = rooms_.at({version, name});
    if (maxPlayers != 0 && e.limit != maxPlayers) continue;
    if (e.shard == shard) return std::pair{name, shard};
    if (!elsewhere) elsewhere = std::pair{name, e.shard};
  }
  return elsewhere;
}

void RoomDirectory::SetJoinable(const std::string& version, const std::string& name, bool joinable,
                                uint8_t limit) {
  std::lock_guard lock(mutex_);
  auto it = rooms_.find({version, name});
  if (it == rooms_.end()) return;
  it->second.joinable = joinable;
  it->second.limit = limit;
  auto& list = joinable_[version];
  if (joinable)
    list[it->second.seq] = name;
  else
    list.erase(it->second.seq);
}

void RoomDirectory::Remove(const std::string& version, const std::string& name) {
  std::lock_guard lock(mutex_);
  auto it = rooms_.find({version, name});
  if (it == rooms_.end()) return;
  joinable_[version].erase(it->second.seq);
  rooms_.erase(it);
}

void RoomDirectory::SetPort(int shard, uint16_t port) {
  std::lock_guard lock(mutex_);
  ports_[shard] = port;
}

uint16_t RoomDirectory::Port(int shard) const {
  std::lock_guard lock(mutex_);
  return ports_[shard];
}

int RoomDirectory::NextShard() {
  std::lock_guard lock(mutex_);
  return static_cast<int>(arrivals_++ % ports_.size());
}

}  // namespace net
