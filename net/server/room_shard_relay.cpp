// Relayed traffic on a shard: calls, events, networked creation, destruction, ownership and streamed state. The
// server checks the sender's rights and stamps each relayed message with its actor number.
#include "net/protocol/limits.h"
#include "net/server/room_shard.h"
#include "net/server/text_check.h"

namespace net {

// The relay handlers pass through here before they touch c.room, directly or by way of
// ControlledView. Once it returns true, c.room is set and the sender written in the packet equals
// c.actor, which is what lets Relay forward the raw bytes. On false the refusal has been sent and
// the handler just returns.
bool RoomShard::Speaks(ShardClient& c, int32_t sender) {
  if (!c.room) {
    Refuse(c, Refusal::NotInRoom, "");
    return false;
  }
  if (sender != c.actor) {
    Refuse(c, Refusal::SpoofedSender, "actor " + std::to_string(sender));
    return false;
  }
  return true;
}

// Ids from 1 to kViewIdsPerActor - 1 belong to scene views, which are not entered in room.views,
// so they pass without a lookup. Other ids must be in the list.
bool RoomShard::KnownView(Room& room, int32_t viewId) const {
  return (viewId > 0 && viewId < kViewIdsPerActor) || room.FindView(viewId) != nullptr;
}

void RoomShard::Relay(Room& room, const ShardClient* except, bool reliable) {
  BroadcastBytes(room, inbound_.data(), inbound_.size(), except, reliable);
}

void RoomShard::RelayTo(ShardClient& to, bool reliable) { SendBytes(to, inbound_.data(), inbound_.size(), reliable); }

// Sends nothing when the sender is itself the master, or when the master's seat is missing or
// inactive; the sender is not told.
void RoomShard::RelayToMaster(ShardClient& c, bool reliable) {
  Room& room = *c.room;
  if (room.master == c.actor) return;
  if (auto seat = room.seats.find(room.master); seat != room.seats.end() && seat->second.active())
    RelayTo(*seat->second.client, reliable);
}

void RoomShard::Handle(ShardClient& c, const Rpc& m) {
  if (!Speaks(c, m.sender)) return;
  Room& room = *c.room;
  if (!IsCleanName(m.method)) return Refuse(c, Refusal::Malformed, "method name");
  if (!AreCleanValues(m.args)) return Refuse(c, Refusal::Malformed, "strings must be clean text");
  if (!KnownView(room, m.viewId)) return Refuse(c, Refusal::NoSuchView, m.method);
  switch (m.target) {
    // Both targets exclude the sender here: it gets no copy of its own call back, even for All.
    case Target::All:
    case Target::Others:
      return Relay(room, &c, true);
    case Target::Master:
      return RelayToMaster(c, true);
    case Target::Player: {
      auto seat = room.seats.find(m.targetActor);
      if (seat == room.seats.end() || !seat->second.active())
        return Refuse(c, Refusal::NoSuchPlayer, std::to_string(m.targetActor));
      // A call addressed to oneself is accepted but not echoed. The active() check above comes
      // first because a seat without a client has nothing to dereference.
      if (m.targetActor != c.actor) RelayTo(*seat->second.client, true);
      return;
    }
  }
}

void RoomShard::Handle(ShardClient& c, const Event& m) {
  if (!Speaks(c, m.sender)) return;
  if (!AreCleanValues(m.content)) return Refuse(c, Refusal::Malformed, "strings must be clean text");
  switch (m.receivers) {
    case Target::All:
    case Target::Others:
      return Relay(*c.room, &c, m.reliable);
    case Target::Master:
      return RelayToMaster(c, m.reliable);
    case Target::Player:
      return Refuse(c, Refusal::Malformed, "events go to all, others or the master");
  }
}

void RoomShard::Handle(ShardClient& c, const Instantiate& m) {
  if (!Speaks(c, m.sender)) return;
  Room& room = *c.room;
  const ViewInfo& v = m.view;
  // An actor creates views only in its own block of ids. If kViewIdsPerActor were 1000, actor 3
  // could use 3001 to 3999; 3000 is refused by the remainder test and 4001 by the division.
  if (v.viewId / kViewIdsPerActor != c.actor || v.viewId % kViewIdsPerActor == 0 || room.FindView(v.viewId))
    return Refuse(c, Refusal::ViewIdTaken, std::to_string(v.viewId));
  if (!IsCleanName(v.templateName)) return Refuse(c, Refusal::Malformed, "template name");
  if (room.views.size() >= static_cast<size_t>(kMaxViewsPerRoom)) return Refuse(c, Refusal::TooManyViews, "");
  room.views.push_back(v);
  // Overwrites the owner the client wrote, so the others get a message encoded from the stored
  // view instead of the inbound bytes.
  room.views.back().owner = c.actor;
  Broadcast(room, Instantiate{c.actor, room.views.back()}, &c);
}

// The pointer aims into the room.views vector, so it holds only until a view is added or erased.
ViewInfo* RoomShard::ControlledView(ShardClient& c, int32_t sender, int32_t viewId) {
  if (!Speaks(c, sender)) return nullptr;
  ViewInfo* view = c.room->FindView(viewId);
  if (!view) {
    Refuse(c, Refusal::NoSuchView, std::to_string(viewId));
    return nullptr;
  }
  if (!c.room->MayControl(c.actor, *view)) {
    Refuse(c, Refusal::NotOwner, std::to_string(viewId));
    return nullptr;
  }
  return view;
}

void RoomShard::Handle(ShardClient& c, const Destroy& m) {
  ViewInfo* view = ControlledView(c, m.sender, m.viewId);
  if (!view) return;
  Room& room = *c.room;
  // The pointer's distance from data() is its index: a view two elements in erases element 2. The
  // pointer must not be used afterwards; Relay needs only the inbound bytes.
  room.views.erase(room.views.begin() + (view - room.views.data()));
  Relay(room, &c, true);
}

void RoomShard::Handle(ShardClient& c, const Transfer& m) {
  ViewInfo* view = ControlledView(c, m.sender, m.viewId);
  if (!view) return;
  // A seat is enough, so ownership can also go to a player who is away.
  if (!c.room->seats.count(m.newOwner)) return Refuse(c, Refusal::NoSuchPlayer, std::to_string(m.newOwner));
  view->owner = m.newOwner;
  // No one is excepted, so the sender also hears that its transfer was accepted.
  Relay(*c.room, nullptr, true);
}

void RoomShard::Handle(ShardClient& c, const Stream& m) {
  if (!Speaks(c, m.sender)) return;
  Room& room = *c.room;
  // The packet is forwarded whole, so every state must pass before anything is sent: if the third
  // of three fails, the first two are not relayed either.
  for (const ViewState& state : m.views) {
    if (!AreCleanValues(state.values)) return Refuse(c, Refusal::Malformed, "strings must be clean text");
    bool sceneView = state.viewId > 0 && state.viewId < kViewIdsPerActor;
    ViewInfo* view = sceneView ? nullptr : room.FindView(state.viewId);
    if (!sceneView && !view) return Refuse(c, Refusal::NoSuchView, std::to_string(state.viewId));
    // Stricter than ControlledView: being master does not permit streaming another player's view.
    // Scene views have no stored owner, so the master speaks for them.
    if (sceneView ? room.master != c.actor : view->owner != c.actor)
      return Refuse(c, Refusal::NotOwner, std::to_string(state.viewId));
  }
  Relay(room, &c, false);
}

}  // namespace net
