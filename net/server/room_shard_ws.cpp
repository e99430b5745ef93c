// The WebSocket side of a shard: its connections become clients as ENet peers do, under the same limits (the
// shard's connections, each address's share), and leave the same way.
#include "net/server/room_shard.h"

namespace net {

bool RoomShard::BindWs(const std::string& address, uint16_t port) {
  WsListenerSettings settings{clock_, limits_.unfinishedMessageMs, limits_.wsSendBufferBytes};
  WsEvents events;
  events.opened = [this](WsPeer& socket) { return OnWsOpen(socket); };
  events.received = [this](WsPeer& socket, const uint8_t* data, size_t size) { OnWsMessage(socket, data, size); };
  events.closed = [this](WsPeer& socket) { OnWsClosed(socket); };
  ws_ = WsListener::Bind(address, port, host_->socket, std::move(settings), std::move(events));
  if (!ws_) return false;
  directory_.SetWsPort(index_, WsPort());
  return true;
}

bool RoomShard::OnWsOpen(WsPeer& socket) {
  // As many connections as the ENet side has slots, and each address's share of both sides together.
  auto known = addresses_.find(socket.Host());
  if (wsClients_ >= slots_ ||
      (known != addresses_.end() && known->second.connections >= limits_.maxConnectionsPerAddress))
    return false;
  // Its hello is awaited from now: a connection that never finishes its upgrade goes as one that never says hello.
  auto& c = clients_[&socket] = std::make_unique<ShardClient>(nullptr, &socket, socket.Host(), clock_(), limits_);
  c->address = &addresses_.try_emplace(c->host, limits_).first->second;
  ++c->address->connections;
  ++wsClients_;
  return true;
}

void RoomShard::OnWsMessage(WsPeer& socket, const uint8_t* data, size_t size) {
  auto it = clients_.find(&socket);
  if (it == clients_.end()) return;
  OnReceive(*it->second, data, size);
  FinishDrops();
}

void RoomShard::OnWsClosed(WsPeer& socket) {
  auto it = clients_.find(&socket);
  if (it == clients_.end() || it->second->dropReason != 0) return;  // being dropped: FinishDrops forgets it
  Forget(*it->second);
  clients_.erase(it);
  --wsClients_;
}

uint16_t RoomShard::PortOf(const ShardClient& c, int shard) const {
  return c.socket ? directory_.WsPort(shard) : directory_.Port(shard);
}

}  // namespace net
