// The room service under load, all on loopback in this process: players in rooms of two, each sending 10 calls a
// second to "others", with the relay latency (sender to receiver, both pumping like a game frame loop) and the
// server's CPU per relayed message; rooms created and joined per second; and a bare ENet relay of the same traffic
// on the same number of hosts, threads and peer slots, the transport's own cost, run first so the room server is
// reported as a ratio of it.
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "bare_relay.h"
#include "net/client/room_client.h"
#include "net/protocol/enet_init.h"
#include "net/protocol/limits.h"
#include "net/protocol/net_log.h"
#include "net/server/room_server.h"

namespace {

constexpr int kShards = 4;          // server hosts, one thread each
constexpr int kClientThreads = 8;   // threads pumping the simulated players
constexpr double kCallsPerSecond = 10;
constexpr double kMeasureSeconds = 4;
constexpr size_t kPayloadBytes = 28;  // the encoded size of the room call below, for the bare relay

int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
int32_t Stamp() { return static_cast<int32_t>(NowUs() & 0x7fffffff); }
int64_t Since(int32_t stamp) { return (Stamp() - stamp) & 0x7fffffff; }

double ThreadCpuSeconds(std::thread& t) {
  clockid_t id;
  timespec ts{};
  if (pthread_getcpuclockid(t.native_handle(), &id) != 0 || clock_gettime(id, &ts) != 0) return 0;
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Runs `step(i)` for every player i on kClientThreads threads until `done` or the bound.
template <class Step>
void PumpPlayers(int players, double seconds, Step step, const std::function<bool()>& done = [] { return false; }) {
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kClientThreads; ++t)
    threads.emplace_back([&, t] {
      while (!stop) {
        for (int i = t; i < players; i += kClientThreads) step(i);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end && !done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  stop = true;
  for (auto& t : threads) t.join();
}

// Players arrive in waves, as they would over time: thousands of connects at once would overflow the first room
// shard's peer slots while it redirects them. start(i) begins player i's connection; pump(i) services it and
// counts it in `ready` once connected.
template <class Start, class Pump>
void ConnectInWaves(int players, std::atomic<int>& ready, Start start, Pump pump) {
  constexpr int kWave = 500;
  for (int wave = 0; wave < players; wave += kWave) {
    int upTo = std::min(players, wave + kWave);
    for (int i = wave; i < upTo; ++i) start(i);
    PumpPlayers(upTo, 30, pump, [&] { return ready >= upTo; });
  }
}

struct Stats {
  std::vector<std::vector<int64_t>> latencyUs = std::vector<std::vector<int64_t>>(kClientThreads);
  std::atomic<int64_t> sent{0};
};

void Report(benchmark::State& state, Stats& stats, double serverCpu, int players) {
  std::vector<int64_t> all;
  for (auto& v : stats.latencyUs) all.insert(all.end(), v.begin(), v.end());
  std::sort(all.begin(), all.end());
  auto at = [&](double q) { return all.empty() ? 0.0 : static_cast<double>(all[size_t(q * (all.size() - 1))]); };
  state.counters["players"] = players;
  state.counters["msgs_per_s"] = static_cast<double>(all.size()) / kMeasureSeconds;
  state.counters["delivered"] = all.empty() ? 0 : static_cast<double>(all.size()) / static_cast<double>(stats.sent);
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["server_cpu_us_per_msg"] = all.empty() ? 0 : serverCpu * 1e6 / static_cast<double>(all.size());
  state.counters["server_cores"] = serverCpu / kMeasureSeconds;
}

// Each player sends when its next tenth of a second comes, starting at a random phase.
struct Pacer {
  int64_t next;
  bool Due() {
    int64_t now = NowUs();
    if (now < next) return false;
    next += static_cast<int64_t>(1e6 / kCallsPerSecond);
    if (next < now) next = now;  // never burst to catch up
    return true;
  }
};

std::vector<Pacer> Pacers(int players) {
  std::vector<Pacer> p;
  int64_t start = NowUs();
  for (int i = 0; i < players; ++i) p.push_back({start + (i * 7919) % 100000});
  return p;
}

// The server as deployed, but that its clients, all on 127.0.0.1 here, stand for as many addresses (8,000 fit on 4
// shards of 3,072 players whatever the names' spread).
net::ServerSettings BenchSettings() {
  net::ServerSettings settings;
  settings.shards = kShards;
  settings.limits.maxConnectionsPerAddress = 4095;  // ENet's most
  settings.limits.locatesPerSourcePerSecond = settings.limits.locateSourceBurst = 1e6;
  settings.limits.maxRoomsPerAddress = settings.limits.maxRooms;
  return settings;
}

// ------------------------------------------------------------------------------------------ bare ENet relay

struct BarePlayer {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  bool connected = false;
  void Pump(std::vector<int64_t>& latencies) {
    ENetEvent e;
    while (enet_host_service(host, &e, 0) > 0) {
      if (e.type == ENET_EVENT_TYPE_CONNECT) connected = true;
      if (e.type == ENET_EVENT_TYPE_RECEIVE) {
        int32_t stamp;
        std::memcpy(&stamp, e.packet->data, 4);
        latencies.push_back(Since(stamp));
        enet_packet_destroy(e.packet);
      }
    }
  }
  void Send(const void* data, size_t n) {
    enet_peer_send(peer, 0, enet_packet_create(data, n, ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host);
  }
};

std::map<int, double> gBareCostUs;  // per message, by player count

void BM_BareEnetRelay(benchmark::State& state) {
  net::EnsureEnet();
  int players = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<bench::BareRelayHost> hosts(kShards);
    std::vector<uint16_t> ports;
    for (auto& h : hosts) {
      ENetAddress a{};
      enet_address_set_host_ip(&a, "127.0.0.1");
      // As many peer slots as a room shard has: ENet walks every slot at each service call.
      const net::ShardLimits& limits = BenchSettings().limits;
      h.host = enet_host_create(&a, limits.maxClients + limits.handshakeSlots, 2, 0, 0);
      ports.push_back(h.host->address.port);
    }
    std::atomic<bool> stop{false};
    std::vector<std::thread> serving;
    for (auto& h : hosts) serving.emplace_back([&h, &stop] { h.Serve(stop); });

    std::vector<BarePlayer> ps(players);
    Stats stats;
    std::atomic<int> ready{0};
    ConnectInWaves(
        players, ready,
        [&](int i) {
          ps[i].host = enet_host_create(nullptr, 1, 2, 0, 0);
          ENetAddress a{};
          enet_address_set_host_ip(&a, "127.0.0.1");
          a.port = ports[(i / 2) % kShards];
          ps[i].peer = enet_host_connect(ps[i].host, &a, 2, 0);
        },
        [&](int i) {
          bool was = ps[i].connected;
          ps[i].Pump(stats.latencyUs[i % kClientThreads]);
          if (!was && ps[i].connected) {
            uint32_t pair = static_cast<uint32_t>(i / 2) / kShards;
            ps[i].Send(&pair, 4);
            ++ready;
          }
        });
    for (auto& v : stats.latencyUs) v.clear();
    std::vector<Pacer> pacers = Pacers(players);
    double cpu0 = 0;
    for (auto& t : serving) cpu0 += ThreadCpuSeconds(t);
    PumpPlayers(players, kMeasureSeconds, [&](int i) {
      ps[i].Pump(stats.latencyUs[i % kClientThreads]);
      if (!pacers[i].Due()) return;
      uint8_t payload[kPayloadBytes] = {};
      int32_t stamp = Stamp();
      std::memcpy(payload, &stamp, 4);
      ps[i].Send(payload, sizeof payload);
      ++stats.sent;
    });
    double cpu = -cpu0;
    for (auto& t : serving) cpu += ThreadCpuSeconds(t);
    Report(state, stats, cpu, players);
    gBareCostUs[players] = state.counters["server_cpu_us_per_msg"];
    stop = true;
    for (auto& t : serving) t.join();
    for (auto& p : ps) enet_host_destroy(p.host);
    for (auto& h : hosts) enet_host_destroy(h.host);
  }
}

// ------------------------------------------------------------------------------------------ room server


std::vector<std::unique_ptr<net::RoomClient>> ConnectPlayers(uint16_t port, int players) {
  std::vector<std::unique_ptr<net::RoomClient>> cs(players);
  std::atomic<int> ready{0};
  ConnectInWaves(
      players, ready,
      [&](int i) {
        cs[i] = std::make_unique<net::RoomClient>();
        cs[i]->SetGameVersion("carrom_v1");
        cs[i]->callbacks.connectedToMaster = [&ready] { ++ready; };
        cs[i]->Connect("127.0.0.1", port);
      },
      [&](int i) { cs[i]->Service(); });
  for (auto& c : cs) c->callbacks.connectedToMaster = nullptr;
  return cs;
}

void BM_RoomRelay(benchmark::State& state) {
  net::SetLogSink([](net::LogLevel, const std::string&) {});
  int players = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto server = net::RoomServer::Start(BenchSettings());
    auto cs = ConnectPlayers(server->Port(), players);
    // Pair i: player 2i creates room "b<i>", player 2i+1 joins it once it exists.
    std::vector<char> joined(players, 0);
    std::atomic<int> inRoom{0};
    std::atomic<int> failures{0}, lost{0};  // joins refused, connections lost: players the server let down
    for (int i = 0; i < players; ++i) {
      cs[i]->callbacks.joinedRoom = [&, i] { joined[i] = 1, ++inRoom; };
      cs[i]->callbacks.joinFailed = [&](net::JoinError) { ++failures; };
      cs[i]->callbacks.disconnected = [&](net::DisconnectCause cause) {
        ++lost;
        std::fprintf(stderr, "lost a player: %s\n", net::DisconnectCauseName(cause));
      };
    }
    for (int i = 0; i < players; i += 2) cs[i]->CreateRoom("b" + std::to_string(i / 2), {2});
    PumpPlayers(players, 30, [&](int i) {
      cs[i]->Service();
      if (i % 2 == 1 && joined[i - 1] == 1 && !joined[i] && !cs[i]->InRoom()) {
        joined[i] = 2;  // asked
        cs[i]->JoinRoom("b" + std::to_string(i / 2));
      }
    }, [&] { return inRoom == players; });
    state.counters["in_rooms"] = inRoom.load();
    state.counters["join_failures"] = failures.load();
    state.counters["lost"] = lost.load();

    Stats stats;
    for (int i = 0; i < players; ++i)
      cs[i]->callbacks.rpc = [&stats, i](const net::Rpc& r) {
        stats.latencyUs[i % kClientThreads].push_back(Since(*r.args[0].Get<int32_t>()));
      };
    std::vector<Pacer> pacers = Pacers(players);
    double cpu0 = server->CpuSeconds();
    PumpPlayers(players, kMeasureSeconds, [&](int i) {
      cs[i]->Service();
      if (!pacers[i].Due()) return;
      cs[i]->SendRpc(1, "Ping", net::Target::Others, {Stamp()});
      cs[i]->Service();  // flushes at once, as the bare player does
      ++stats.sent;
    });
    Report(state, stats, server->CpuSeconds() - cpu0, players);
    if (gBareCostUs[players] > 0)
      state.counters["cost_vs_bare"] = state.counters["server_cpu_us_per_msg"] / gBareCostUs[players];
    cs.clear();
    server.reset();
  }
  net::SetLogSink({});
}

void BM_RoomsCreatedAndJoined(benchmark::State& state) {
  net::SetLogSink([](net::LogLevel, const std::string&) {});
  constexpr int kPairs = 200;
  for (auto _ : state) {
    auto server = net::RoomServer::Start(BenchSettings());
    auto cs = ConnectPlayers(server->Port(), 2 * kPairs);
    // Per pair: create, join, both leave, again under a new name.
    std::vector<int> round(kPairs, 0), phase(kPairs, 0);
    std::atomic<int64_t> rooms{0};
    for (int p = 0; p < kPairs; ++p) {
      cs[2 * p]->callbacks.joinedRoom = [&, p] { phase[p] = 1; };
      cs[2 * p + 1]->callbacks.joinedRoom = [&, p] { phase[p] = 3; };
    }
    auto name = [&](int p) { return "c" + std::to_string(p) + "-" + std::to_string(round[p]); };
    auto start = std::chrono::steady_clock::now();
    // Each pair is driven by one thread: the thread of its creator's index also pumps the joiner.
    PumpPlayers(kPairs, kMeasureSeconds, [&](int p) {
      net::RoomClient& creator = *cs[2 * p];
      net::RoomClient& joiner = *cs[2 * p + 1];
      creator.Service();
      joiner.Service();
      if (phase[p] == 0) {
        phase[p] = -1;
        creator.CreateRoom(name(p), {2});
      } else if (phase[p] == 1) {
        phase[p] = 2;
        joiner.JoinRoom(name(p));
      } else if (phase[p] == 3) {
        creator.LeaveRoom();
        joiner.LeaveRoom();
        ++rooms;
        ++round[p];
        phase[p] = 0;
      }
    });
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["rooms_per_s"] = static_cast<double>(rooms) / seconds;
    cs.clear();
    server.reset();
  }
  net::SetLogSink({});
}

}  // namespace

BENCHMARK(BM_BareEnetRelay)->Arg(200)->Arg(1000)->Arg(4000)->Arg(8000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RoomRelay)->Arg(200)->Arg(1000)->Arg(4000)->Arg(8000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RoomsCreatedAndJoined)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
