// The attacks on the room service, each against a live server in this process on 127.0.0.1, by an attacker in a
// child process (bench/attackers.h), while a victim room on the entry shard exchanges 10 calls a second. Reported
// per attack: the victim's p50 and p99 and its lost calls, the growth of this process's heap (the server's: the
// attacker's memory is its own process's) at its peak, the shard threads' CPU, what newly arriving players met,
// and the attacker's own figures. The server's limits are its defaults but where an attack says otherwise. The
// attacks on the WebSocket side run against a server that has one, and a second victim room meanwhile: a native
// player calling a web player 10 times a second (web_victim_*).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "attackers.h"
#include "net/client/room_client.h"
#include "net/protocol/net_log.h"
#include "net/server/room_server.h"
#include "tests/net/room_test_support.h"
#include "tests/net/ws_test_client.h"

namespace {

using Clock = std::chrono::steady_clock;

int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[size_t(q * double(v.size() - 1))];
}

// Two players on the entry shard: one calls the other 10 times a second; every call's latency is kept.
class Victim {
 public:
  bool Start(uint16_t port) {
    for (net::RoomClient* c : {&a_, &b_}) {
      c->SetGameVersion("carrom_v1");
      c->Connect("127.0.0.1", port);
    }
    b_.callbacks.rpc = [this](const net::Rpc& r) {
      latencyUs_.push_back(double(NowUs() - int64_t(*r.args[0].Get<int32_t>()) - base_));
    };
    Pump(5, [&] { return a_.IsConnected() && b_.IsConnected(); });
    if (!a_.CreateRoom("victim", {2})) return false;
    Pump(5, [&] { return a_.InRoom(); });
    if (!b_.JoinRoom("victim")) return false;
    Pump(5, [&] { return b_.InRoom(); });
    if (!b_.InRoom()) return false;
    thread_ = std::thread([this] {
      for (int64_t next = NowUs(); !stop_; std::this_thread::sleep_for(std::chrono::microseconds(200))) {
        a_.Service();
        b_.Service();
        if (NowUs() < next) continue;
        next += 100000;
        a_.SendRpc(1, "Tick", net::Target::Others, {int32_t(NowUs() - base_)});
        a_.Service();
        ++sent_;
      }
    });
    return true;
  }
  // Stops calling, lets the last calls arrive, and reports.
  void Stop(benchmark::State& state) {
    stop_ = true;
    thread_.join();
    Pump(1, [&] { return latencyUs_.size() >= sent_; });
    state.counters["victim_p50_us"] = Quantile(latencyUs_, 0.5);
    state.counters["victim_p99_us"] = Quantile(latencyUs_, 0.99);
    state.counters["victim_lost"] = double(sent_) - double(latencyUs_.size());
    state.counters["victim_dropped"] = double(!a_.IsConnected() || !b_.IsConnected());
  }

 private:
  void Pump(double seconds, const std::function<bool()>& done) {
    for (auto end = Clock::now() + std::chrono::duration<double>(seconds); Clock::now() < end && !done();) {
      a_.Service();
      b_.Service();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  net::RoomClient a_, b_;
  const int64_t base_ = NowUs();
  std::vector<double> latencyUs_;
  size_t sent_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A native player calling a web player on the entry shard 10 times a second; every call's latency is kept.
class WebVictim {
 public:
  bool Start(uint16_t port, uint16_t wsPort) {
    a_.SetGameVersion("carrom_v1");
    a_.Connect("127.0.0.1", port);
    for (auto end = Clock::now() + std::chrono::seconds(5); Clock::now() < end && !a_.IsConnected();) {
      a_.Service();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!a_.CreateRoom("webvictim", {2})) return false;
    for (auto end = Clock::now() + std::chrono::seconds(5); Clock::now() < end && !a_.InRoom();) {
      a_.Service();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!b_.Greet(wsPort)) return false;
    b_.Send(net::JoinRoom{"webvictim"});
    if (!b_.PumpUntil([&] { return b_.Count<net::Joined>() == 1; })) return false;
    b_.received.clear();
    thread_ = std::thread([this] {
      for (int64_t next = NowUs(); !stop_;) {
        a_.Service();
        b_.Poll(0);
        Take();
        if (NowUs() >= next) {
          next += 100000;
          a_.SendRpc(1, "Tick", net::Target::Others, {int32_t(NowUs() - base_)});
          a_.Service();
          ++sent_;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
    return true;
  }
  void Stop(benchmark::State& state) {
    stop_ = true;
    thread_.join();
    for (auto end = Clock::now() + std::chrono::seconds(1); Clock::now() < end && latencyUs_.size() < sent_;) {
      a_.Service();
      b_.Poll(1);
      Take();
    }
    state.counters["web_victim_p50_us"] = Quantile(latencyUs_, 0.5);
    state.counters["web_victim_p99_us"] = Quantile(latencyUs_, 0.99);
    state.counters["web_victim_lost"] = double(sent_) - double(latencyUs_.size());
    state.counters["web_victim_dropped"] = double(!a_.IsConnected() || b_.closed);
  }

 private:
  void Take() {
    for (const net::Message& m : b_.received)
      if (const auto* r = std::get_if<net::Rpc>(&m); r && !r->args.empty())
        latencyUs_.push_back(double(NowUs() - int64_t(*r->args[0].Get<int32_t>()) - base_));
    b_.received.clear();
  }
  net::RoomClient a_;
  net::testing::WsTestClient b_;
  const int64_t base_ = NowUs();
  std::vector<double> latencyUs_;
  size_t sent_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// New players arriving every half second during the attack: how many got in within 3 s, and how fast.
class Newcomers {
 public:
  explicit Newcomers(uint16_t port) : port_(port) {}
  void Pump() {
    if (Clock::now() >= next_) {
      next_ = Clock::now() + std::chrono::milliseconds(500);
      auto& c = waiting_.emplace_back(std::make_unique<Arrival>());
      c->client.SetGameVersion("carrom_v1");
      c->client.callbacks.connectedToMaster = [this, at = c.get()] {
        in_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - at->since).count());
      };
      c->client.Connect("127.0.0.1", port_);
    }
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      (*it)->client.Service();
      bool in = (*it)->client.IsConnected(), late = Clock::now() - (*it)->since > std::chrono::seconds(3);
      if (late && !in) ++failed_;
      it = in || late ? waiting_.erase(it) : std::next(it);
    }
  }
  void Report(benchmark::State& state) const {
    state.counters["newcomers_in"] = double(in_.size());
    state.counters["newcomers_failed"] = double(failed_);
    state.counters["newcomer_p50_ms"] = Quantile(in_, 0.5);
  }

 private:
  struct Arrival {
    net::RoomClient client;
    Clock::time_point since = Clock::now();
  };
  uint16_t port_;
  Clock::time_point next_ = Clock::now();
  std::vector<std::unique_ptr<Arrival>> waiting_;
  std::vector<double> in_;
  int failed_ = 0;
};

struct Attack {
  const char* name;
  attack::Figures (*attacker)(const attack::Server&);
  std::vector<const char*> figures;  // names of the attacker's figures
  double seconds = 10;
  int shards = 1;
  std::function<void(net::ShardLimits&)> limits = [](net::ShardLimits&) {};
  bool webSocket = false;  // the server has a WebSocket side, and the web victim plays
};

// Runs the attacker in a child process; gives its figures once it has finished (or zeros if it died).
attack::Figures InChild(const Attack& a, const attack::Server& target, const std::function<void()>& meanwhile) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    attack::Figures f = a.attacker(target);
    ssize_t written = write(fds[1], f.data(), sizeof f);
    _exit(written == sizeof f ? 0 : 1);
  }
  close(fds[1]);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) meanwhile();
  attack::Figures f{};
  if (read(fds[0], f.data(), sizeof f) != sizeof f) f = {};
  close(fds[0]);
  return f;
}

void BM_Attack(benchmark::State& state, const Attack& a) {
  net::SetLogSink([](net::LogLevel, const std::string&) {});
  for (auto _ : state) {
    net::ServerSettings settings;
    settings.shards = a.shards;
    a.limits(settings.limits);
    if (a.webSocket) settings.wsPort = 0;
    auto server = net::RoomServer::Start(settings);
    if (!server) return state.SkipWithError("no server");
    attack::Server target{{server->Port()}, server->WsPorts(), a.seconds};
    Victim victim;
    if (!victim.Start(server->Port())) return state.SkipWithError("no victim room");
    WebVictim webVictim;
    if (a.webSocket && !webVictim.Start(server->Port(), server->WsPorts()[0]))
      return state.SkipWithError("no web victim room");
    Newcomers newcomers(server->Port());
    size_t heap0 = net::testing::HeapBytes(), heapPeak = heap0;
    double cpu0 = server->CpuSeconds();
    auto start = Clock::now();
    auto nextProbe = start;
    auto meanwhile = [&] {
      newcomers.Pump();
      // A heap walk holds the allocator's locks for milliseconds, which the shards' threads would wait on.
      if (Clock::now() >= nextProbe) {
        heapPeak = std::max(heapPeak, net::testing::HeapBytes());
        nextProbe = Clock::now() + std::chrono::milliseconds(50);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    attack::Figures f = InChild(a, target, meanwhile);
    // A short attack is watched for a few seconds all the same, so that the victim's figures mean something.
    while (Clock::now() - start < std::chrono::duration<double>(std::max(a.seconds, 3.0))) meanwhile();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["server_cores"] = (server->CpuSeconds() - cpu0) / seconds;
    state.counters["heap_growth_mb"] = double(heapPeak - heap0) / 1e6;
    victim.Stop(state);
    if (a.webSocket) webVictim.Stop(state);
    newcomers.Report(state);
    for (size_t i = 0; i < a.figures.size(); ++i) state.counters[a.figures[i]] = f[i];
  }
  net::SetLogSink({});
}

// No attack at all: the victim's figures on this machine as it is, the yardstick for the rows below.
attack::Figures Nothing(const attack::Server& t) {
  std::this_thread::sleep_for(std::chrono::duration<double>(t.seconds));
  return {};
}

const Attack kAttacks[] = {
    {"0_no_attack", Nothing, {}, 10},
    {"1_colliding_keys", attack::CollidingKeys, {"created", "colliding_created", "joined_after_leave", "server_up"}, 3},
    {"2_slow_reader", attack::SlowReader,
     {"slow_disconnect_code", "sender_disconnect_code", "calls_sent", "slow_dropped_after_s"}, 20},
    {"3_giant_packets", attack::GiantPackets, {"giants_sent"}, 10},
    {"4_connection_flood", attack::ConnectionFlood, {"most_connected", "dropped_silent", "connect_attempts"}, 12},
    {"5_room_flood", attack::RoomFlood, {"rooms_made", "rooms_refused"}, 21},
    {"6_random_joins", attack::RandomJoins, {"rooms_made", "random_joins", "join_p50_us", "join_p99_us"}, 10, 2,
     [](net::ShardLimits& l) { l.maxRoomsPerConnection = l.maxRoomsPerAddress = 20000; }},
    {"7_code_scan", attack::CodeScan, {"told", "blocked", "found", "full_scan_s"}, 60},
    {"8_token_harvest", attack::TokenHarvest, {"predicted", "tokens"}, 5},
    {"9_rights", attack::Rights, {"reopened", "striker_taken"}, 3},
    // Thousands of players from one address stand for as many addresses here.
    {"10_full_shards", attack::FullShards, {"placed", "told_full", "other_disconnect", "no_answer"}, 0, 4,
     [](net::ShardLimits& l) {
       l.maxConnectionsPerAddress = 4096;
       l.locatesPerSourcePerSecond = l.locateSourceBurst = 1e6;
     }},
    {"11_hostile_strings", attack::HostileStrings, {"relayed", "sent"}, 3},
    {"12_ws_no_attack", Nothing, {}, 10, 1, [](net::ShardLimits&) {}, true},
    {"13_ws_broken_frames", attack::WsBrokenFrames, {"connections", "closed"}, 10, 1, [](net::ShardLimits&) {}, true},
    {"14_ws_unfinished_messages", attack::WsUnfinishedMessages, {"connections", "closed"}, 10, 1,
     [](net::ShardLimits&) {}, true},
    {"15_ws_slow_reader", attack::WsSlowReader,
     {"slow_close_code", "sender_disconnect_code", "calls_sent", "slow_dropped_after_s"}, 20, 1,
     [](net::ShardLimits&) {}, true},
    {"16_ws_connection_flood", attack::WsConnectionFlood, {"most_open", "closed", "attempts"}, 12, 1,
     [](net::ShardLimits&) {}, true},
};

const bool kRegistered = [] {
  for (const Attack& a : kAttacks)
    benchmark::RegisterBenchmark(a.name, [&a](benchmark::State& s) { BM_Attack(s, a); })
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
