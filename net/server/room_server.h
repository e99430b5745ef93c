#pragma once
// The room server of one process: `shards` ENet hosts, each served by its own thread, sharing one RoomDirectory.
// Shard 0 listens on the given port (0: a free one) and the others on the following ports (or free ones); a client
// may connect to any of them (a locate query to any port lists them all) and is redirected to where its room lives. Stop() (or destruction) joins the threads.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/protocol/limits.h"
#include "net/server/node_directory.h"
#include "net/server/room_directory.h"
#include "net/server/room_shard.h"
#include "net/server/shard_limits.h"
#include "net/server/shard_waker.h"

namespace net {

struct ServerSettings {
  std::string bindAddress = "127.0.0.1";
  uint16_t port = 0;
  int shards = 1;
  // Set: each shard also takes WebSocket connections, shard i on wsPort + i (0: free ports). Unset: none.
  std::optional<uint16_t> wsPort;
  ServerClock clock;  // empty: milliseconds of a steady clock since the start
  ShardLimits limits;  // of each shard
  // Set: this server is one node of many that share a Redis directory (publicHost empty: bindAddress). Unset: it
  // runs alone, and nothing of it reaches beyond this process.
  std::optional<DirectorySettings> directory;
};

// The shards a server runs unless told otherwise: one for every two cores, at most eight.
int DefaultShards();

class RoomServer {
 public:
  // Binds every shard and starts its thread; nullptr (logged) when a port cannot be bound.
  static std::unique_ptr<RoomServer> Start(ServerSettings settings);
  ~RoomServer();
  RoomServer(const RoomServer&) = delete;
  RoomServer& operator=(const RoomServer&) = delete;

  uint16_t Port() const { return shards_[0]->Port(); }
  std::vector<uint16_t> Ports() const { return directory_.Ports(); }  // of every shard, in order
  std::vector<uint16_t> WsPorts() const { return directory_.WsPorts(); }  // likewise; empty without a WebSocket side
  // CPU time the shard threads have used so far (0 once stopped): what serving the clients costs.
  double CpuSeconds() const;
  // --- for operators
  std::vector<const ShardStats*> Stats() const;
  size_t Clients() const { return directory_.Clients(); }
  size_t Clients(int shard) const { return directory_.Clients(shard); }
  const NodeDirectory* Nodes() const { return nodes_.get(); }  // nullptr when alone
  // Serving, and able to reach its directory when it has one.
  bool Healthy() const;
  void Stop();

 private:
  explicit RoomServer(const ServerSettings& settings);
  RoomDirectory directory_;
  std::unique_ptr<ShardWaker> waker_;
  std::unique_ptr<NodeDirectory> nodes_;  // outlives the shards, which hand it requests
  std::vector<std::unique_ptr<RoomShard>> shards_;
  std::vector<std::thread> threads_;
  std::atomic<bool> stop_{false};
};

}  // namespace net
