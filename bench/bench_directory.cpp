// What the node directory adds to a join, on loopback: two room server nodes in this process share a real
// redis-server that the program starts on a free port. Each case times one join from the call to the joined
// callback, the clients pumped without sleeping, and reports the median and the 99th percentile:
// - a private room made (join-or-create of a new code): a server alone, against a node that first reserves the
//   code in Redis;
// - a private room joined by its code: at a server alone, at the node that holds it (no directory call), and
//   through the other node (a look-up in Redis, then a redirect to the room's node);
// - a random room joined: alone, and through the other node when the waiting room is on the first.
// Needs redis-server on the PATH (scripts/setup installs it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "net/client/room_client.h"
#include "net/protocol/net_log.h"
#include "net/server/room_server.h"
#include "tests/net/room_cluster.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const net::RoomOptions kPrivate{.maxPlayers = 2, .visible = false, .open = true, .emptyRoomTtlMs = 0};

struct Cluster {
  fs::path dir = fs::temp_directory_path() / ("bench_directory_" + std::to_string(::getpid()));
  std::unique_ptr<net::testing::RedisProcess> redis;
  std::unique_ptr<net::RoomServer> alone, first, second;
  Cluster() {
    net::SetLogLevel(net::LogLevel::Warn);
    fs::create_directories(dir);
    redis = std::make_unique<net::testing::RedisProcess>(dir);
    if (!redis->Start()) return;
    alone = net::RoomServer::Start({});
    net::ServerSettings node;
    node.directory.emplace();
    node.directory->port = redis->Port();
    first = net::RoomServer::Start(node);
    second = net::RoomServer::Start(node);
    // Both registered before anything is timed.
    for (int i = 0; i < 500 && !(first->Healthy() && second->Healthy()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~Cluster() {
    alone.reset();
    first.reset();
    second.reset();
    redis.reset();
    fs::remove_all(dir);
  }
};

Cluster& TheCluster() {
  static Cluster cluster;
  return cluster;
}

struct Player {
  net::RoomClient client;
  bool ready = false, joined = false, failed = false;
  Player() {
    client.SetGameVersion("bench");
    client.callbacks.connectedToMaster = [this] { ready = true; };
    client.callbacks.joinedRoom = [this] { joined = true; };
    client.callbacks.joinFailed = [this](net::JoinError) { failed = true; };
  }
};

template <class Done>
bool Pump(std::initializer_list<Player*> players, Done done) {
  for (auto end = Clock::now() + std::chrono::seconds(5); Clock::now() < end;) {
    for (Player* p : players) p->client.Service();
    if (done()) return true;
  }
  return false;
}

// A fresh player connected to the server at `port`.
std::unique_ptr<Player> At(uint16_t port) {
  auto p = std::make_unique<Player>();
  p->client.Connect("127.0.0.1", port);
  Pump({p.get()}, [&] { return p->ready; });
  return p;
}

// Times op on `p` until joined (or failed).
template <class Op>
double TimeJoin(Player& p, std::initializer_list<Player*> others, Op op) {
  p.joined = p.failed = false;
  auto start = Clock::now();
  op(p.client);
  std::vector<Player*> all(others);
  all.push_back(&p);
  for (auto end = start + std::chrono::seconds(5); !p.joined && !p.failed && Clock::now() < end;)
    for (Player* q : all) q->client.Service();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Report(benchmark::State& state, std::vector<double>& times) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  state.counters["p50_us"] = times[times.size() / 2] * 1e6;
  state.counters["p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)] * 1e6;
}

uint16_t ServerPort(int which) {
  Cluster& c = TheCluster();
  return (which == 0 ? c.alone : which == 1 ? c.first : c.second)->Port();
}

std::string Code(int i) { return std::to_string(1000 + i % 9000) + "-" + std::to_string(i / 9000); }

// Arg: 0 alone, 1 a node of the directory.
void BM_CreatePrivateRoom(benchmark::State& state) {
  if (!TheCluster().first) return state.SkipWithError("redis-server did not start");
  std::vector<double> times;
  int i = 0;
  for (auto _ : state) {
    auto maker = At(ServerPort(static_cast<int>(state.range(0))));
    std::string code = Code(i++);
    double t = TimeJoin(*maker, {}, [&](net::RoomClient& c) { c.JoinOrCreateRoom(code, kPrivate); });
    state.SetIterationTime(t);
    times.push_back(t);
  }
  Report(state, times);
}
BENCHMARK(BM_CreatePrivateRoom)->ArgName("directory")->Arg(0)->Arg(1)->UseManualTime()->Iterations(200);

// Arg: 0 alone, 1 at the node that holds the room, 2 through the other node.
void BM_JoinPrivateRoom(benchmark::State& state) {
  if (!TheCluster().first) return state.SkipWithError("redis-server did not start");
  const int how = static_cast<int>(state.range(0));
  std::vector<double> times;
  int i = 100000;
  for (auto _ : state) {
    auto maker = At(ServerPort(how == 0 ? 0 : 1));
    std::string code = Code(i++);
    TimeJoin(*maker, {}, [&](net::RoomClient& c) { c.JoinOrCreateRoom(code, kPrivate); });
    auto joiner = At(ServerPort(how == 2 ? 2 : how == 0 ? 0 : 1));
    double t = TimeJoin(*joiner, {maker.get()}, [&](net::RoomClient& c) { c.JoinRoom(code); });
    if (!joiner->joined) state.SkipWithError("the join failed");
    state.SetIterationTime(t);
    times.push_back(t);
  }
  Report(state, times);
}
BENCHMARK(BM_JoinPrivateRoom)->ArgName("via")->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Iterations(200);

// Arg: 0 alone, 1 through the other node.
void BM_JoinRandomRoom(benchmark::State& state) {
  if (!TheCluster().first) return state.SkipWithError("redis-server did not start");
  const int how = static_cast<int>(state.range(0));
  std::vector<double> times;
  for (auto _ : state) {
    auto waiting = At(ServerPort(how == 0 ? 0 : 1));
    TimeJoin(*waiting, {}, [&](net::RoomClient& c) { c.CreateRoom("", {.maxPlayers = 2}); });
    auto joiner = At(ServerPort(how == 0 ? 0 : 2));
    // The waiting room is listed in Redis by the first node's directory thread: give it a moment.
    Pump({waiting.get()}, [start = Clock::now()] { return Clock::now() - start > std::chrono::milliseconds(5); });
    double t = TimeJoin(*joiner, {waiting.get()}, [&](net::RoomClient& c) { c.JoinRandomRoom(2); });
    if (!joiner->joined) state.SkipWithError("the random join failed");
    state.SetIterationTime(t);
    times.push_back(t);
  }
  Report(state, times);
}
BENCHMARK(BM_JoinRandomRoom)->ArgName("via")->Arg(0)->Arg(1)->UseManualTime()->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
