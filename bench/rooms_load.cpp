// rooms_load: many players against one room server process, and the same traffic through a bare ENet relay of the
// same shape (as many hosts, threads and slots, bench/bare_relay.h) as the yardstick, in one run. Each server runs
// in its own process; the players in worker processes, each pinned to a core of its own and sending from loopback
// addresses of its own (kPlayersPerAddress players an address, one ENet host each, within the server's deployed
// per-address limits). Players meet in rooms of two by name, each going straight to its room's shard, and each
// sends 10 calls a second to the other; a call's latency runs from its sending to its arrival, both read from the
// machine's monotonic clock. The servers' CPU is read from /proc/PID/stat over the measured seconds. With --web, a
// third run sends the same traffic to the room server over WebSocket (`--ws-port`), its players raw WebSocket
// clients (tests/net/ws_test_client.h), one connection each.
//
//   rooms_load [--players 20000] [--workers W] [--shards S] [--seconds 10] [--server-cores N] [--server PATH]
//              [--web 1]
//
// Of the cores this process may use (e.g. under taskset), the server takes the first N (default: half of them, at
// most one a shard) and the workers the rest, W of them (default: one a core left). S defaults to the server's own
// default shard count. Prints, for the bare relay and the room server, how many players were placed and why the
// others were not, p50 and p99, the server's cores and CPU per message.
#include <enet/enet.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bare_relay.h"
#include "net/protocol/codec.h"
#include "net/protocol/enet_init.h"
#include "net/protocol/limits.h"
#include "net/protocol/shard_map.h"
#include "net/server/room_server.h"
#include "net/server/shard_limits.h"
#include "tests/net/ws_test_client.h"

extern char** environ;

namespace {

constexpr int kPlayersPerAddress = 100;
constexpr int kCallsPerSecond = 10;
constexpr int kConnectWave = 200;  // connections a worker has under way at once
const size_t kSlotsPerHost = net::kMaxClientsPerShard + net::ShardLimits{}.handshakeSlots;  // a room shard's
constexpr double kPlaceSeconds = 120;
const char* const kVersion = "carrom_load";

int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
int32_t Stamp() { return static_cast<int32_t>(NowUs() & 0x7fffffff); }
int32_t Since(int32_t stamp) { return (Stamp() - stamp) & 0x7fffffff; }

std::string AddressOf(int player) {
  int a = player / kPlayersPerAddress;
  return "127.0." + std::to_string(1 + a / 250) + "." + std::to_string(1 + a % 250);
}
std::string RoomOf(int player) { return "load" + std::to_string(player / 2); }

// The cores this process may run on (taskset's), in order: the runs share them out, never stepping outside them.
std::vector<int> AllowedCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  sched_getaffinity(0, sizeof set, &set);
  std::vector<int> cores;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cores.push_back(c);
  return cores;
}

// Pins the process to the allowed cores firstCore .. firstCore + cores - 1.
void Pin(pid_t pid, int firstCore, int cores) {
  static const std::vector<int> allowed = AllowedCores();
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int c = firstCore; c < firstCore + cores; ++c) CPU_SET(allowed[static_cast<size_t>(c) % allowed.size()], &set);
  sched_setaffinity(pid, sizeof set, &set);
}

// The allowed cores first .. first + count - 1, as "2,3,4".
std::string CoreList(int first, int count) {
  const std::vector<int> allowed = AllowedCores();
  std::string text;
  for (int c = first; c < first + count; ++c) text += (text.empty() ? "" : ",") + std::to_string(allowed[c]);
  return text;
}

// ---------------------------------------------------------------------------------------------------- worker

struct Player {
  int index = 0;
  ENetPeer* peer = nullptr;
  bool placed = false;
  std::string failure;  // why it was not placed
  int32_t actor = 0;
  int redirects = 0;
  int64_t nextSendUs = 0;
};

struct Worker {
  bool bare;
  int first, count, shards;
  uint16_t port;
  std::vector<ENetHost*> hosts;
  std::vector<Player> players;
  std::vector<int32_t> latencies;
  bool measuring = false;
  long sent = 0;

  ENetHost* HostOf(int player) {
    return hosts[static_cast<size_t>(player / kPlayersPerAddress - first / kPlayersPerAddress)];
  }

  void Connect(Player& p) {
    int pair = p.index / 2;
    int shard = bare ? pair % shards : net::HomeShard(kVersion, RoomOf(p.index), shards);
    ConnectTo(p, static_cast<uint16_t>(port + shard));
  }
  void ConnectTo(Player& p, uint16_t shardPort) {
    ENetAddress to{};
    enet_address_set_host_ip(&to, "127.0.0.1");
    to.port = shardPort;
    p.peer = enet_host_connect(HostOf(p.index), &to, net::kChannelCount, 0);
    if (!p.peer) {
      p.failure = "no client slot";
      return;
    }
    p.peer->data = &p;
  }

  static void Send(ENetPeer* peer, const void* data, size_t n, bool reliable = true) {
    enet_peer_send(peer, net::kReliableChannel,
                   enet_packet_create(data, n, reliable ? ENET_PACKET_FLAG_RELIABLE : 0));
  }
  static void Send(ENetPeer* peer, const net::Message& m) {
    std::vector<uint8_t> bytes = net::Encode(m);
    Send(peer, bytes.data(), bytes.size());
  }

  void OnConnect(Player& p) {
    if (bare) {
      uint32_t pair = static_cast<uint32_t>(p.index / 2 / shards);
      Send(p.peer, &pair, 4);
      p.placed = true;
      return;
    }
    // Sent for its room's shard, the hello and the join go at once, as the game's client does.
    Send(p.peer, net::Hello{kVersion, "load", true});
    Send(p.peer, net::JoinOrCreate{RoomOf(p.index), {2}});
  }

  void OnReceive(Player& p, const ENetPacket& packet) {
    if (bare) {
      int32_t stamp = 0;
      std::memcpy(&stamp, packet.data, std::min<size_t>(4, packet.dataLength));
      if (measuring) latencies.push_back(Since(stamp));
      return;
    }
    std::optional<net::Message> m = net::Decode(packet.data, packet.dataLength);
    if (!m) return;
    if (const auto* j = std::get_if<net::Joined>(&*m)) {
      p.placed = true;
      p.actor = j->actor;
    } else if (const auto* no = std::get_if<net::JoinFailed>(&*m)) {
      p.failure = std::string("join failed: ") + net::JoinErrorName(no->error);
    } else if (const auto* to = std::get_if<net::Redirect>(&*m)) {
      // To where its room is, or is made, when its home shard is full: the game's client follows a few.
      p.peer->data = nullptr;
      enet_peer_disconnect_now(p.peer, 0);
      if (++p.redirects > 3) p.failure = "redirected too often";
      else ConnectTo(p, to->port);
    } else if (const auto* call = std::get_if<net::Rpc>(&*m); call && measuring && !call->args.empty()) {
      if (const int32_t* stamp = call->args[0].Get<int32_t>()) latencies.push_back(Since(*stamp));
    }
  }

  void Pump() {
    for (ENetHost* host : hosts) {
      // One service call a round, then only what it brought: each call walks the host's peers and asks the socket.
      ENetEvent e;
      for (int got = enet_host_service(host, &e, 0); got > 0; got = enet_host_check_events(host, &e)) {
        auto* p = static_cast<Player*>(e.peer->data);
        if (e.type == ENET_EVENT_TYPE_CONNECT && p) OnConnect(*p);
        if (e.type == ENET_EVENT_TYPE_RECEIVE) {
          if (p) OnReceive(*p, *e.packet);
          enet_packet_destroy(e.packet);
        }
        if (e.type == ENET_EVENT_TYPE_DISCONNECT && p) {
          p->placed = false;
          p->failure = e.data == net::kServerFullCode ? "told the server is full"
                                                      : "disconnected (" + std::to_string(e.data) + ")";
          p->peer = nullptr;
        }
      }
    }
  }

  bool Settled(const Player& p) const { return p.placed || !p.failure.empty(); }

  // Connects every player, a wave at a time, and waits until each is in its room or has failed.
  void Place() {
    auto deadline = NowUs() + static_cast<int64_t>(kPlaceSeconds * 1e6);
    size_t next = 0;
    while (NowUs() < deadline) {
      size_t pending = 0;
      for (size_t i = 0; i < next; ++i) pending += !Settled(players[i]);
      if (next == players.size() && pending == 0) break;
      for (; next < players.size() && pending < kConnectWave; ++next, ++pending) Connect(players[next]);
      Pump();
      for (ENetHost* host : hosts) enet_host_flush(host);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    for (Player& p : players)
      if (!Settled(p)) p.failure = "no answer";
  }

  void Measure(int64_t startUs, double seconds) {
    for (Player& p : players) p.nextSendUs = startUs + (p.index * 7919) % (1000000 / kCallsPerSecond);
    const int64_t endUs = startUs + static_cast<int64_t>(seconds * 1e6);
    while (NowUs() < startUs) Pump();
    measuring = true;
    while (NowUs() < endUs + 500000) {  // and half a second for the last calls to arrive
      Pump();
      const int64_t now = NowUs();
      for (Player& p : players) {
        if (!p.placed || !p.peer || now < p.nextSendUs || now >= endUs) continue;
        p.nextSendUs = std::max(p.nextSendUs + 1000000 / kCallsPerSecond, now);
        if (bare) {
          uint8_t payload[28] = {};
          int32_t stamp = Stamp();
          std::memcpy(payload, &stamp, 4);
          Send(p.peer, payload, sizeof payload);
        } else {
          Send(p.peer, net::Rpc{p.actor, 1, "Ping", net::Target::Others, 0, {Stamp()}});
        }
        ++sent;
      }
      for (ENetHost* host : hosts) enet_host_flush(host);
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }
};

// The same players over WebSocket: each its own connection to its room's shard (on port + shard), polled together.
struct WebWorker {
  struct Player {
    int index = 0;
    std::unique_ptr<net::testing::WsTestClient> link;
    bool placed = false;
    std::string failure;
    int32_t actor = 0;
    int redirects = 0;
    int64_t nextSendUs = 0;
  };
  int first, count, shards;
  uint16_t port;
  std::vector<Player> players;
  std::vector<int32_t> latencies;
  bool measuring = false;
  long sent = 0;

  void ConnectTo(Player& p, uint16_t shardPort) {
    p.link = std::make_unique<net::testing::WsTestClient>(AddressOf(p.index).c_str());
    if (!p.link->Open(shardPort)) {
      p.failure = "no upgrade (" + std::to_string(p.link->status) + ")";
      return;
    }
    p.link->Send(net::Hello{kVersion, "load", true});
    p.link->Send(net::JoinOrCreate{RoomOf(p.index), {2}});
  }

  void OnMessage(Player& p, const net::Message& m) {
    if (const auto* j = std::get_if<net::Joined>(&m)) {
      p.placed = true;
      p.actor = j->actor;
    } else if (const auto* no = std::get_if<net::JoinFailed>(&m)) {
      p.failure = std::string("join failed: ") + net::JoinErrorName(no->error);
    } else if (const auto* to = std::get_if<net::Redirect>(&m)) {
      if (++p.redirects > 3) p.failure = "redirected too often";
      else ConnectTo(p, to->port);
    } else if (const auto* call = std::get_if<net::Rpc>(&m); call && measuring && !call->args.empty()) {
      if (const int32_t* stamp = call->args[0].Get<int32_t>()) latencies.push_back(Since(*stamp));
    }
  }

  void Pump() {
    std::vector<pollfd> ready;
    std::vector<Player*> of;
    for (Player& p : players)
      if (p.link && !p.link->closed) {
        ready.push_back({p.link->Fd(), POLLIN, 0});
        of.push_back(&p);
      }
    if (poll(ready.data(), ready.size(), 0) <= 0) return;
    for (size_t i = 0; i < ready.size(); ++i) {
      if (!(ready[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Player& p = *of[i];
      net::testing::WsTestClient* link = p.link.get();
      link->Poll(0);
      std::vector<net::Message> got = std::move(link->received);
      link->received.clear();
      for (const net::Message& m : got) OnMessage(p, m);
      if (link->closed && p.link.get() == link) {
        p.placed = false;
        p.failure = "closed (" + std::to_string(link->closeCode.value_or(0)) + ")";
      }
    }
  }

  bool Settled(const Player& p) const { return p.placed || !p.failure.empty(); }

  void Place() {
    for (Player& p : players) {
      ConnectTo(p, static_cast<uint16_t>(port + net::HomeShard(kVersion, RoomOf(p.index), shards)));
      Pump();
    }
    for (auto deadline = NowUs() + static_cast<int64_t>(kPlaceSeconds * 1e6); NowUs() < deadline;) {
      if (std::all_of(players.begin(), players.end(), [&](const Player& p) { return Settled(p); })) break;
      Pump();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    for (Player& p : players)
      if (!Settled(p)) p.failure = "no answer";
  }

  void Measure(int64_t startUs, double seconds) {
    for (Player& p : players) p.nextSendUs = startUs + (p.index * 7919) % (1000000 / kCallsPerSecond);
    const int64_t endUs = startUs + static_cast<int64_t>(seconds * 1e6);
    while (NowUs() < startUs) Pump();
    measuring = true;
    while (NowUs() < endUs + 500000) {
      Pump();
      const int64_t now = NowUs();
      for (Player& p : players) {
        if (!p.placed || now < p.nextSendUs || now >= endUs) continue;
        p.nextSendUs = std::max(p.nextSendUs + 1000000 / kCallsPerSecond, now);
        p.link->Send(net::Rpc{p.actor, 1, "Ping", net::Target::Others, 0, {Stamp()}});
        ++sent;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }
};

// Lines on stdout: "placed N", "failed REASON N"..., then, once told "start US" on stdin and done, "sent N" and
// the latencies, in microseconds, written to `out`.
template <class W>
int Report(W& w, double seconds, const std::string& out) {
  std::map<std::string, int> failures;
  int placed = 0;
  for (const auto& p : w.players) p.placed ? ++placed : ++failures[p.failure];
  std::printf("placed %d\n", placed);
  for (auto& [why, n] : failures) std::printf("failed %d %s\n", n, why.c_str());
  std::printf("ready\n");
  std::fflush(stdout);
  // Links stay serviced while the others get ready.
  long long startUs = 0;
  for (pollfd in{0, POLLIN, 0}; startUs == 0;) {
    w.Pump();
    if (poll(&in, 1, 1) > 0 && std::scanf("start %lld", &startUs) != 1) return 1;
  }
  w.Measure(startUs, seconds);
  std::printf("sent %ld\n", w.sent);
  std::fflush(stdout);
  std::ofstream file(out, std::ios::binary);
  file.write(reinterpret_cast<const char*>(w.latencies.data()),
             static_cast<std::streamsize>(w.latencies.size() * sizeof(int32_t)));
  return 0;
}

int RunWebWorker(int first, int count, uint16_t port, int shards, double seconds, const std::string& out) {
  WebWorker w{first, count, shards, port, {}, {}, false, 0};
  w.players.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) w.players[static_cast<size_t>(i)].index = first + i;
  w.Place();
  return Report(w, seconds, out);
}

int RunWorker(bool bare, int first, int count, uint16_t port, int shards, double seconds, const std::string& out) {
  net::EnsureEnet();
  Worker w{bare, first, count, shards, port, {}, {}, {}};
  for (int a = first / kPlayersPerAddress; a <= (first + count - 1) / kPlayersPerAddress; ++a) {
    ENetAddress local{};
    enet_address_set_host_ip(&local, AddressOf(a * kPlayersPerAddress).c_str());
    ENetHost* host = enet_host_create(&local, kPlayersPerAddress, net::kChannelCount, 0, 0);
    if (!host) {
      std::fprintf(stderr, "rooms_load: no host on %s\n", AddressOf(a * kPlayersPerAddress).c_str());
      return 1;
    }
    w.hosts.push_back(host);
  }
  w.players.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) w.players[static_cast<size_t>(i)].index = first + i;
  w.Place();
  int status = Report(w, seconds, out);
  for (ENetHost* host : w.hosts) enet_host_destroy(host);
  return status;
}

// ---------------------------------------------------------------------------------------------------- relay

std::atomic<bool> gStop{false};

int RunRelay(int shards, uint16_t port) {
  net::EnsureEnet();
  signal(SIGTERM, [](int) { gStop = true; });
  std::vector<bench::BareRelayHost> hosts(static_cast<size_t>(shards));
  for (int i = 0; i < shards; ++i) {
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = static_cast<uint16_t>(port + i);
    if (!(hosts[static_cast<size_t>(i)].host = enet_host_create(&a, kSlotsPerHost, net::kChannelCount, 0, 0))) return 1;
    hosts[static_cast<size_t>(i)].host->duplicatePeers = kPlayersPerAddress;
    // The receive buffer a room shard asks for.
    enet_socket_set_option(hosts[static_cast<size_t>(i)].host->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
  }
  std::vector<std::thread> threads;
  for (auto& h : hosts) threads.emplace_back([&h] { h.Serve(gStop); });
  for (auto& t : threads) t.join();
  for (auto& h : hosts) enet_host_destroy(h.host);
  return 0;
}

// ---------------------------------------------------------------------------------------------------- parent

struct Child {
  pid_t pid = -1;
  FILE* out = nullptr;  // its stdout
  FILE* in = nullptr;   // its stdin
};

Child Spawn(std::vector<std::string> args, bool piped) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int toChild[2], fromChild[2];
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (piped) {
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return {};
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  }
  Child c;
  if (posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  if (piped) {
    close(toChild[0]);
    close(fromChild[1]);
    c.in = fdopen(toChild[1], "w");
    c.out = fdopen(fromChild[0], "r");
  }
  return c;
}

double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; fields >> field && i <= 15; ++i)
    if (i == 14 || i == 15) ticks += std::atof(field.c_str());
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Options {
  int players = 20000, workers = 0, shards = net::DefaultShards(), serverCores = 0;
  bool web = false;
  double seconds = 10;
  std::string server = std::string(CARROM_BINARY_DIR) + "/server/carrom-rooms";
};

enum class Kind { Bare, Rooms, Web };

// One run against a server (the bare relay, the room server, or the room server's WebSocket side): its figures,
// printed on one line.
void Run(const Options& o, Kind kind, const std::string& self) {
  const bool bare = kind == Kind::Bare;
  const int cores = static_cast<int>(AllowedCores().size());
  const int serverCores = std::clamp(o.serverCores > 0 ? o.serverCores : std::min(o.shards, cores / 2), 1, cores - 1);
  const int workerCores = cores - serverCores;
  const int workerCount = o.workers > 0 ? o.workers : workerCores;
  Child server;
  uint16_t port = 0;
  for (int attempt = 0; attempt < 5 && server.pid < 0; ++attempt) {
    port = static_cast<uint16_t>(20000 + (getpid() * 13 + attempt * 1777 + bare * 5003) % 30000);
    std::vector<std::string> rooms{o.server, "--port", std::to_string(port), "--shards", std::to_string(o.shards)};
    // TCP ports of the same numbers as the shards' UDP ones.
    if (kind == Kind::Web) rooms.insert(rooms.end(), {"--ws-port", std::to_string(port)});
    server = bare ? Spawn({self, "--relay", std::to_string(o.shards), std::to_string(port)}, false)
                  : Spawn(rooms, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (server.pid > 0 && waitpid(server.pid, nullptr, WNOHANG) != 0) server.pid = -1;
  }
  if (server.pid < 0) {
    std::fprintf(stderr, "rooms_load: the server did not start\n");
    return;
  }
  Pin(server.pid, 0, serverCores);
  // Whole addresses and whole pairs to each worker.
  const int64_t placeStart = NowUs();
  std::vector<Child> workers;
  std::vector<std::string> outs;
  const int perWorker = (o.players / workerCount + kPlayersPerAddress - 1) / kPlayersPerAddress * kPlayersPerAddress;
  for (int w = 0, first = 0; first < o.players; ++w, first += perWorker) {
    const int count = std::min(perWorker, o.players - first);
    outs.push_back("/tmp/rooms_load_" + std::to_string(getpid()) + "_" + std::to_string(w) + ".bin");
    const char* mode = bare ? "bare" : kind == Kind::Web ? "web" : "rooms";
    workers.push_back(Spawn({self, "--worker", mode, std::to_string(first), std::to_string(count),
                             std::to_string(port), std::to_string(o.shards), std::to_string(o.seconds), outs.back()},
                            true));
    // A core each while there are enough; more workers than cores share them in turn.
    Pin(workers.back().pid, serverCores + w % workerCores, 1);
  }
  int placed = 0;
  std::map<std::string, int> failures;
  char line[256];
  for (Child& w : workers)
    while (std::fgets(line, sizeof line, w.out) && std::strncmp(line, "ready", 5) != 0) {
      int n = 0;
      char why[200] = {};
      if (std::sscanf(line, "placed %d", &n) == 1) placed += n;
      if (std::sscanf(line, "failed %d %199[^\n]", &n, why) == 2) failures[why] += n;
    }
  const double placeSeconds = static_cast<double>(NowUs() - placeStart) / 1e6;
  const int64_t startUs = NowUs() + 1000000;
  for (Child& w : workers) {
    std::fprintf(w.in, "start %lld\n", static_cast<long long>(startUs));
    std::fflush(w.in);
  }
  std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::microseconds(startUs)));
  const double cpu0 = CpuSeconds(server.pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(o.seconds));
  const double cpu = CpuSeconds(server.pid) - cpu0;
  long sent = 0;
  for (Child& w : workers) {
    while (std::fgets(line, sizeof line, w.out)) {
      long n = 0;
      if (std::sscanf(line, "sent %ld", &n) == 1) sent += n;
    }
    waitpid(w.pid, nullptr, 0);
  }
  kill(server.pid, SIGTERM);
  waitpid(server.pid, nullptr, 0);
  std::vector<int32_t> all;
  for (const std::string& out : outs) {
    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t n = bytes.size() / sizeof(int32_t);
    size_t at = all.size();
    all.resize(at + n);
    std::memcpy(all.data() + at, bytes.data(), n * sizeof(int32_t));
    std::remove(out.c_str());
  }
  std::sort(all.begin(), all.end());
  auto q = [&](double f) {
    return all.empty() ? 0.0 : all[static_cast<size_t>(f * static_cast<double>(all.size() - 1))] / 1000.0;
  };
  const char* what = bare ? "bare relay" : kind == Kind::Web ? "websocket" : "room server";
  std::printf("%-11s players %d placed %d in %.1f s", what, o.players, placed, placeSeconds);
  for (auto& [why, n] : failures) std::printf(", %d %s", n, why.c_str());
  std::printf("\n            delivered %.4f of %ld calls, p50 %.2f ms, p99 %.2f ms, max %.1f ms; server %.2f cores "
              "(%d shards pinned to cores %s, %zu workers on %s), %.1f CPU us a message\n",
              sent ? static_cast<double>(all.size()) / static_cast<double>(sent) : 0.0, sent, q(0.5), q(0.99), q(1),
              cpu / o.seconds, o.shards, CoreList(0, serverCores).c_str(), workers.size(),
              CoreList(serverCores, workerCores).c_str(),
              all.empty() ? 0.0 : cpu * 1e6 / static_cast<double>(all.size()));
  std::fflush(stdout);
}

int Usage() {
  std::fprintf(stderr,
               "usage: rooms_load [--players N] [--workers W] [--shards S] [--seconds T] [--server-cores N] "
               "[--server PATH] [--web 1]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--worker" && argc == 9 && std::string(argv[2]) == "web")
    return RunWebWorker(std::atoi(argv[3]), std::atoi(argv[4]), static_cast<uint16_t>(std::atoi(argv[5])),
                        std::atoi(argv[6]), std::atof(argv[7]), argv[8]);
  if (mode == "--worker" && argc == 9)
    return RunWorker(std::string(argv[2]) == "bare", std::atoi(argv[3]), std::atoi(argv[4]),
                     static_cast<uint16_t>(std::atoi(argv[5])), std::atoi(argv[6]), std::atof(argv[7]), argv[8]);
  if (mode == "--relay" && argc == 4) return RunRelay(std::atoi(argv[2]), static_cast<uint16_t>(std::atoi(argv[3])));
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--players") o.players = std::atoi(argv[i + 1]);
    else if (arg == "--workers") o.workers = std::atoi(argv[i + 1]);
    else if (arg == "--shards") o.shards = std::atoi(argv[i + 1]);
    else if (arg == "--seconds") o.seconds = std::atof(argv[i + 1]);
    else if (arg == "--server-cores") o.serverCores = std::atoi(argv[i + 1]);
    else if (arg == "--server") o.server = argv[i + 1];
    else if (arg == "--web") o.web = std::atoi(argv[i + 1]) != 0;
    else return Usage();
  }
  if (argc % 2 == 0 || o.players < 2 || o.players % 2 || o.workers < 0 || o.shards < 1 || o.seconds <= 0 ||
      AllowedCores().size() < 2)
    return Usage();
  char exe[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  const std::string self = n > 0 ? std::string(exe) : std::string(argv[0]);
  signal(SIGPIPE, SIG_IGN);
  Run(o, Kind::Bare, self);
  Run(o, Kind::Rooms, self);
  if (o.web) Run(o, Kind::Web, self);
  return 0;
}
