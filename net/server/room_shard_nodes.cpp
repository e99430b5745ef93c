// Rooms beyond this server, through the node directory: named rooms held by other nodes, random rooms waiting
// there, and new rooms sent to a less loaded node. A shard never waits for the directory: a client whose
// operation needs an answer waits for it, and the operation runs again when it comes.
#include <utility>

#include "net/server/room_shard.h"

namespace net {

std::optional<DirectoryAnswer> RoomShard::Beyond(ShardClient& c, DirectoryAsk ask, const std::string& name,
                                                 uint8_t limit, Message op, bool balance) {
  NodeDirectory* nodes = directory_.Nodes();
  if (!nodes) {
    DirectoryAnswer alone;
    alone.kind = ask == DirectoryAsk::Claim ? DirectoryAnswer::Kind::Here : DirectoryAnswer::Kind::None;
    return alone;
  }
  if (answered_) return *std::exchange(answered_, nullptr);
  DirectoryRequest request;
  request.ask = ask;
  request.name = name;
  request.limit = limit;
  if (balance && !c.placed)
    if (std::optional<NodeRecord> other = nodes->LessLoaded(directory_.Clients())) request.forNode = other->id;
  request.shard = index_;
  request.ticket = ++nextTicket_;
  request.version = c.version;
  c.awaiting = request.ticket;
  c.asked = std::make_unique<Message>(std::move(op));
  awaiting_[request.ticket] = &c;
  nodes->Ask(std::move(request));
  return std::nullopt;
}

void RoomShard::Follow(ShardClient& c, const DirectoryAnswer& answer, JoinError none) {
  switch (answer.kind) {
    case DirectoryAnswer::Kind::Elsewhere:
      // A web player cannot reach a node that takes no WebSocket connections.
      if (c.socket && answer.wsPort == 0) return Send(c, JoinFailed{JoinError::Unavailable});
      stats_.redirects.fetch_add(1, std::memory_order_relaxed);
      sentOn_ = true;
      return SendAway(c, c.socket ? answer.wsPort : answer.port, answer.host);
    case DirectoryAnswer::Kind::Unavailable:
      return Send(c, JoinFailed{JoinError::Unavailable});
    case DirectoryAnswer::Kind::Here:
    case DirectoryAnswer::Kind::None:
      return Send(c, JoinFailed{none});
  }
}

bool RoomShard::Balance(ShardClient& c) {
  NodeDirectory* nodes = directory_.Nodes();
  if (!nodes || c.placed) return false;
  std::optional<NodeRecord> other = nodes->LessLoaded(directory_.Clients());
  if (!other) return false;
  const std::vector<uint16_t>& ports = c.socket ? other->wsPorts : other->ports;
  if (ports.empty()) return false;
  uint64_t sent = stats_.redirects.fetch_add(1, std::memory_order_relaxed);
  SendAway(c, ports[sent % ports.size()], other->host);
  return true;
}

bool RoomShard::TakeAnswers() {
  NodeDirectory* nodes = directory_.Nodes();
  if (!nodes) return false;
  std::vector<DirectoryAnswer> answers = nodes->Answers(index_);
  for (const DirectoryAnswer& answer : answers) {
    auto it = awaiting_.find(answer.ticket);
    if (it == awaiting_.end()) continue;  // its client left meanwhile
    ShardClient& c = *it->second;
    awaiting_.erase(it);
    c.awaiting = 0;
    std::unique_ptr<Message> op = std::move(c.asked);
    answered_ = &answer;
    std::visit([this, &c](const auto& m) { Handle(c, m); }, *op);
    answered_ = nullptr;
    if (!c.awaiting) c.placed = false;
    FinishDrops();
  }
  return !answers.empty();
}

void RoomShard::ListBeyond(Room& room, bool listed) {
  if (NodeDirectory* nodes = directory_.Nodes()) nodes->List(index_, room.version, room.Limit(), room.name, listed);
}

}  // namespace net
