/*
 * Keeps each listed room in two lists, under its own limit and under 0, and remembers both
 * positions so that removal needs no search.
 */
#include "net/server/random_index.h"

#include "net/server/room.h"

namespace net {

int RandomIndex::Set(Room& room, bool joinable) {
  auto it = listed_.find(&room);
  if (joinable == (it != listed_.end())) return 0;
  // Removal builds the same keys again, so version and limit must not change while the room is
  // listed.
  const std::string keys[2] = {ListKey(room.version, room.Limit()), ListKey(room.version, 0)};
  if (joinable) {
    std::array<List::iterator, 2> where;
    for (int i = 0; i < 2; ++i) {
      List& list = lists_[keys[i]];
      where[i] = list.insert(list.end(), &room);
    }
    listed_.emplace(&room, where);
    return 1;
  }
  for (int i = 0; i < 2; ++i) {
    auto list = lists_.find(keys[i]);
    list->second.erase(it->second[i]);
    // No empty list stays behind, so Oldest can call front() unchecked.
    if (list->second.empty()) lists_.erase(list);
  }
  listed_.erase(it);
  return -1;
}

Room* RandomIndex::Oldest(const std::string& version, uint8_t limit) const {
  auto it = lists_.find(ListKey(version, limit));
  return it == lists_.end() ? nullptr : it->second.front();
}

}  // namespace net
