// nodes_load: many players placed across several `carrom-rooms` nodes that share a real redis-server, a load run by
// hand (not a benchmark). It starts Redis and the nodes on free loopback ports, then worker processes whose
// players (each its own connection, from many 127.1.x.y source addresses) enter at the nodes in turn and ask for a
// random room of two, made in one step when none waits (as the game searches). It prints how many were placed, how long it took, and each
// node's clients, rooms and redirects from its metrics.
//   nodes_load [--clients 30000] [--nodes 3] [--workers 10] [--shards 7] [--wave 200 (per worker every 5 ms)]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "net/client/room_client.h"
#include "net/protocol/net_log.h"
#include "tests/net/room_cluster.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Options {
  int clients = 30000, nodes = 3, workers = 10, shards = 7;
  int wave = 200;  // players each worker lets in every 5 ms
};

struct Player {
  net::RoomClient client;
  bool placed = false, lost = false;
  std::string why;  // of a player lost
};

// One worker's players: players first..first+count-1 of all. Writes "placed N lost M" to `out` once all are placed
// (or after the bound), then keeps them connected until killed.
[[noreturn]] void Work(int first, int count, int wave, const std::vector<uint16_t>& ports, int out) {
  net::SetLogLevel(net::LogLevel::Error);
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  std::vector<std::unique_ptr<Player>> players;
  int placed = 0, lost = 0, started = 0;
  auto end = Clock::now() + std::chrono::seconds(180);
  bool told = false;
  for (;;) {
    // Enter in waves, as players do, rather than all in one instant.
    for (int k = 0; k < wave && started < count; ++k, ++started) {
      const int i = first + started;
      auto p = std::make_unique<Player>();
      Player* raw = p.get();
      p->client.SetGameVersion("carrom_v1");
      p->client.SetLocalAddress("127.1." + std::to_string(i / 250 % 250) + "." + std::to_string(1 + i % 250));
      // As the game searches: a random room of two, made when none waits.
      p->client.callbacks.connectedToMaster = [raw] { raw->client.JoinRandomOrCreateRoom({.maxPlayers = 2}); };
      p->client.callbacks.joinFailed = [raw](net::JoinError e) {
        raw->lost = true;
        raw->why = net::JoinErrorName(e);
      };
      p->client.callbacks.joinedRoom = [raw, &placed] {
        raw->placed = true;
        ++placed;
      };
      p->client.callbacks.disconnected = [raw](net::DisconnectCause c) {
        raw->lost = true;
        raw->why = net::DisconnectCauseName(c);
      };
      p->client.Connect("127.0.0.1", ports[static_cast<size_t>(i) % ports.size()]);
      players.push_back(std::move(p));
    }
    for (auto& p : players) p->client.Service();
    lost = 0;
    for (auto& p : players) lost += p->lost && !p->placed;
    if (!told && (placed + lost == count || Clock::now() > end)) {
      told = true;
      dprintf(out, "placed %d lost %d\n", placed, lost);
      std::map<std::string, int> why;
      for (auto& p : players)
        if (p->lost && !p->placed) ++why[p->why];
      for (auto& [reason, n] : why) std::fprintf(stderr, "nodes_load: %d lost: %s\n", n, reason.c_str());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

double Metric(const std::string& body, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(body, m, std::regex("\n" + name + " ([0-9.e+]+)"))) return -1;
  return std::stod(m[1].str());
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    int v = std::atoi(argv[i + 1]);
    if (a == "--clients") o.clients = v;
    else if (a == "--nodes") o.nodes = v;
    else if (a == "--workers") o.workers = v;
    else if (a == "--shards") o.shards = v;
    else if (a == "--wave") o.wave = v;
    else {
      std::fprintf(stderr, "usage: nodes_load [--clients N] [--nodes N] [--workers N] [--shards N] [--wave N]\n");
      return 2;
    }
  }
  const fs::path dir = fs::temp_directory_path() / ("nodes_load_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  net::testing::RedisProcess redis(dir);
  if (!redis.Start()) {
    std::fprintf(stderr, "nodes_load: redis-server did not start\n");
    return 1;
  }
  std::vector<std::unique_ptr<net::testing::RoomNode>> nodes;
  std::vector<uint16_t> ports;
  for (int n = 0; n < o.nodes; ++n) {
    nodes.push_back(std::make_unique<net::testing::RoomNode>(dir / ("node" + std::to_string(n + 1) + ".log")));
    if (!nodes.back()->Start(redis.Url(), o.shards)) {
      std::fprintf(stderr, "nodes_load: node %d did not start\n", n + 1);
      return 1;
    }
    ports.push_back(nodes.back()->Port());
  }
  auto start = Clock::now();
  std::vector<pid_t> workers;
  std::vector<FILE*> reports;
  for (int w = 0; w < o.workers; ++w) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 1;
    const int first = o.clients * w / o.workers, count = o.clients * (w + 1) / o.workers - first;
    pid_t pid = fork();
    if (pid == 0) {
      close(pipeFds[0]);
      Work(first, count, o.wave, ports, pipeFds[1]);
    }
    close(pipeFds[1]);
    workers.push_back(pid);
    reports.push_back(fdopen(pipeFds[0], "r"));
  }
  int placed = 0, lost = 0;
  for (FILE* f : reports) {
    int p = 0, l = 0;
    if (std::fscanf(f, "placed %d lost %d", &p, &l) == 2) {
      placed += p;
      lost += l;
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("clients %d placed %d lost %d in %.1f s (%d nodes of %d shards, %d workers)\n", o.clients, placed, lost,
              seconds, o.nodes, o.shards, o.workers);
  double clients = 0, rooms = 0;
  for (size_t n = 0; n < nodes.size(); ++n) {
    const std::string body = net::testing::HttpGet(nodes[n]->MetricsPort(), "/metrics").second;
    clients += Metric(body, "carrom_clients");
    rooms += Metric(body, "carrom_rooms");
    std::string perShard;
    std::regex shard(R"(carrom_shard_clients\{shard="\d+"\} (\d+))");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), shard); it != std::sregex_iterator(); ++it)
      perShard += " " + (*it)[1].str();
    std::printf("node %zu: clients %.0f (by shard:%s) rooms %.0f redirects %.0f\n", n + 1, Metric(body, "carrom_clients"),
                perShard.c_str(), Metric(body, "carrom_rooms"), Metric(body, "carrom_redirects_total"));
  }
  std::printf("all nodes: clients %.0f rooms %.0f\n", clients, rooms);
  for (pid_t pid : workers) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  nodes.clear();
  fs::remove_all(dir);
  return placed == o.clients ? 0 : 1;
}
