#include "net/server/room.h"

#include <algorithm>

#include "net/protocol/limits.h"

namespace net {

std::string RoomKey(const std::string& version, const std::string& name) {
  // Version "1" with name "23" gives "1:123", version "12" with name "3" gives "2:123".
  return std::to_string(version.size()) + ':' + version + name;
}

Room::Room(std::string version_, std::string name_, RoomOptions options_, uint64_t nowMs)
    : version(std::move(version_)), name(std::move(name_)), options(options_), emptySinceMs_(nowMs) {}

uint8_t Room::Limit() const {
  return options.maxPlayers == 0 ? kMaxPlayersCap : std::min(options.maxPlayers, kMaxPlayersCap);
}

int Room::ActiveCount() const {
  return static_cast<int>(std::count_if(seats.begin(), seats.end(), [](auto& s) { return s.second.active(); }));
}

std::optional<JoinError> Room::Refusal() const {
  if (!options.open) return JoinError::RoomClosed;
  if (seats.size() >= Limit()) return JoinError::RoomFull;  // kept seats count: their players may come back
  return std::nullopt;
}

Seat& Room::AddSeat(ShardClient* client, const std::string& nickname, const Properties& props, uint64_t token) {
  int32_t actor = nextActor_++;
  Seat& seat = seats[actor];
  seat = Seat{actor, client, nickname, props, token, 0};
  // Also the case when only inactive seats are left: the newcomer then becomes master.
  if (master == 0) master = actor;
  return seat;
}

int32_t Room::NextMaster(int32_t actor) const {
  // With seats 1, 3 and 5 active, actor 3 passes to 5, and actor 5 wraps around to 1.
  for (auto it = seats.upper_bound(actor); it != seats.end(); ++it)
    if (it->second.active()) return it->first;
  for (auto& [a, seat] : seats)
    if (seat.active() && a != actor) return a;
  return 0;
}

bool Room::Vacate(int32_t actor, bool keep, uint64_t nowMs) {
  // Chosen before the seat changes; NextMaster skips the leaving actor although it still looks
  // active.
  int32_t next = master == actor ? NextMaster(actor) : master;
  if (keep && options.playerTtlMs > 0) {
    Seat& seat = seats.at(actor);
    seat.client = nullptr;
    seat.leftAtMs = nowMs;
  } else {
    seats.erase(actor);
  }
  // Kept seats do not delay this time, so the room may expire as soon as the last of them is
  // dropped.
  if (ActiveCount() == 0) emptySinceMs_ = nowMs;
  bool changed = next != master;
  master = next;
  return changed;
}

std::vector<int32_t> Room::ExpireSeats(uint64_t nowMs) {
  std::vector<int32_t> gone;
  for (auto it = seats.begin(); it != seats.end();) {
    if (!it->second.active() && nowMs - it->second.leftAtMs >= options.playerTtlMs) {
      gone.push_back(it->first);
      it = seats.erase(it);
    } else {
      ++it;
    }
  }
  return gone;
}

bool Room::Expired(uint64_t nowMs) const {
  return seats.empty() && nowMs - emptySinceMs_ >= options.emptyRoomTtlMs;
}

std::optional<uint64_t> Room::NextDeadline() const {
  if (seats.empty()) return emptySinceMs_ + options.emptyRoomTtlMs;
  std::optional<uint64_t> first;
  for (auto& [actor, seat] : seats)
    if (!seat.active()) first = std::min(first.value_or(UINT64_MAX), seat.leftAtMs + options.playerTtlMs);
  return first;
}

ViewInfo* Room::FindView(int32_t viewId) {
  auto it = std::find_if(views.begin(), views.end(), [viewId](const ViewInfo& v) { return v.viewId == viewId; });
  // Points into the vector, so adding or removing views can invalidate it.
  return it == views.end() ? nullptr : &*it;
}

bool Room::MayControl(int32_t actor, const ViewInfo& view) const {
  if (actor == view.owner) return true;
  // The creator follows from the id, as the quotient by kViewIdsPerActor. A kept seat still counts
  // as present below, so the master gains its views only once that seat is gone.
  int32_t creator = view.viewId / kViewIdsPerActor;
  return actor == master && (creator == master || !seats.count(creator));
}

}  // namespace net
