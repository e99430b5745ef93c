#pragma once
// One shard's rooms that a random join may pick (visible, open, a free seat), by what a random join asks for: the
// version with a player limit, or the version with any limit. Picking and updating take constant time; the
// longest-waiting room comes first. Owned and used by one shard thread.
#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

namespace net {

class Room;

class RandomIndex {
 public:
  // Lists the room or takes it off; gives +1 or -1 when that changed, else 0.
  int Set(Room& room, bool joinable);
  // The longest-listed room of this version and limit (0: any); nullptr when there is none.
  Room* Oldest(const std::string& version, uint8_t limit) const;

 private:
  static std::string ListKey(const std::string& version, uint8_t limit) { return version + char(limit); }
  using List = std::list<Room*>;
  std::unordered_map<std::string, List> lists_;
  std::unordered_map<Room*, std::array<List::iterator, 2>> listed_;  // in its limit's list and in "any"
};

}  // namespace net
