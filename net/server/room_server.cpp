#include "net/server/room_server.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "net/protocol/enet_init.h"
#include "net/protocol/net_log.h"
#include "net/protocol/shard_map.h"

namespace net {

namespace {
// A shard thread waits at most this long for traffic before it sweeps rooms and checks for stop.
constexpr uint32_t kServiceWaitMs = 1;

ServerClock SteadyClock() {
  auto start = std::chrono::steady_clock::now();
  return [start] {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  };
}
}  // namespace

int DefaultShards() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u)); }

RoomServer::RoomServer(const ServerSettings& settings) : directory_(settings.shards, settings.limits.maxClients) {}

std::unique_ptr<RoomServer> RoomServer::Start(ServerSettings settings) {
  if (!EnsureEnet() || settings.shards < 1 || settings.shards > static_cast<int>(kMaxShards)) return nullptr;
  if (!settings.clock) settings.clock = SteadyClock();
  std::unique_ptr<RoomServer> server(new RoomServer(settings));
  for (int i = 0; i < settings.shards; ++i) {
    auto shard = std::make_unique<RoomShard>(i, server->directory_, settings.clock, settings.limits);
    uint16_t port = settings.port == 0 ? 0 : static_cast<uint16_t>(settings.port + i);
    if (!shard->Bind(settings.bindAddress, port)) return nullptr;
    if (settings.wsPort) {
      uint16_t wsPort = *settings.wsPort == 0 ? 0 : static_cast<uint16_t>(*settings.wsPort + i);
      if (!shard->BindWs(settings.bindAddress, wsPort)) return nullptr;
    }
    server->shards_.push_back(std::move(shard));
  }
  if (settings.directory) {
    DirectorySettings nodes = *settings.directory;
    if (nodes.publicHost.empty()) nodes.publicHost = settings.bindAddress;
    server->nodes_ = std::make_unique<NodeDirectory>(nodes, settings.shards);
    server->directory_.SetNodes(server->nodes_.get());
    RoomDirectory* directory = &server->directory_;
    server->waker_ = std::make_unique<ShardWaker>(settings.bindAddress, server->Ports());
    server->nodes_->Start(
        server->Ports(), server->WsPorts(), settings.limits.maxClients * static_cast<size_t>(settings.shards),
        [directory] { return directory->Clients(); },
        [waker = server->waker_.get()](int shard) { waker->Wake(shard); });
  }
  for (size_t i = 0; i < server->shards_.size(); ++i)
    server->threads_.emplace_back([s = server->shards_[i].get(), i, stop = &server->stop_] {
      // Named, so that top and perf tell the shards apart.
      pthread_setname_np(pthread_self(), ("rooms-shard-" + std::to_string(i)).c_str());
      while (!stop->load(std::memory_order_relaxed)) s->Service(kServiceWaitMs);
    });
  auto list = [](const std::vector<uint16_t>& ports) {
    std::string text;
    for (uint16_t p : ports) text += (text.empty() ? "" : ",") + std::to_string(p);
    return text;
  };
  std::string ws;
  if (settings.wsPort) ws = " ws_port=" + std::to_string(server->WsPorts()[0]) + " ws_ports=" + list(server->WsPorts());
  LogLine(LogLevel::Info, "event=serving bind=%s port=%u ports=%s shards=%d node=%s%s", settings.bindAddress.c_str(),
          server->Port(), list(server->Ports()).c_str(), settings.shards,
          server->nodes_ ? server->nodes_->NodeId().c_str() : "alone", ws.c_str());
  return server;
}

RoomServer::~RoomServer() { Stop(); }

double RoomServer::CpuSeconds() const {
  double total = 0;
  for (const std::thread& t : threads_) {
    clockid_t id;
    timespec ts{};
    // native_handle() is not const, hence the cast; a thread whose clock cannot be read adds
    // nothing.
    if (pthread_getcpuclockid(const_cast<std::thread&>(t).native_handle(), &id) == 0 && clock_gettime(id, &ts) == 0)
      total += static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
  }
  return total;
}

void RoomServer::Stop() {
  stop_ = true;
  for (auto& t : threads_)
    if (t.joinable()) t.join();
  threads_.clear();
  if (nodes_) nodes_->Stop();
}

std::vector<const ShardStats*> RoomServer::Stats() const {
  std::vector<const ShardStats*> stats;
  for (const auto& shard : shards_) stats.push_back(&shard->Stats());
  return stats;
}

bool RoomServer::Healthy() const { return !stop_ && (!nodes_ || nodes_->Reachable()); }

}  // namespace net
