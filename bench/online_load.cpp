// online_load: one `carrom-rooms` process hosting many online matches at once, each played to its end by two
// self-playing devices. A device is the real OnlineMatch scene in a runtime of its own with its own connection;
// worker processes of this tool hold a share of the matches each and step all their devices frame by frame, at
// `--speed` times the real time (1: a phone's pace; streams go out ten times a real second). A match is a
// random-opponent match (the stake of Delhi): its first device waits in a random room, the second finds it; each
// match has a game version of its own so that the two meet each other. Every match's two final reports must
// agree (as the two-process tests check them), and the server's CPU time is read from /proc/PID/stat.
//
//   online_load [--matches 200] [--workers 10] [--speed 1] [--server PATH]
//
// The devices send from several loopback addresses, at most 64 a piece, so that the server runs with its
// deployed per-address limits. Prints each match that does not agree, then the figures (among them how often a
// watcher's own board pocketed other pieces than the shooter claimed); exit code 0 when all
// agree.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/harness/report.h"
#include "game/modes/online/auto_player.h"
#include "game/online/room_service_option.h"
#include "tests/game/online/match_agreement.h"
#include "tests/game/online/online_device.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using game::OnlineDevice;
using Mode = game::LevelManager::GameMode;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kDevicesPerAddress = 64;
constexpr double kGraceSeconds = 2;        // game time after both ends: the last corrections arrive
constexpr double kMatchLimitSeconds = 1800;  // game time (ten times a usual match); past it, unfinished
constexpr double kMaxLagSeconds = 0.25;    // a worker held up does not rush to catch up

double Seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

// ---------------------------------------------------------------------------------------------------- worker

struct Match {
  int index = 0;
  std::unique_ptr<OnlineDevice> creator, joiner;
  bool started = false;
  double gameTime = 0, overAt = -1;
};

// A device of match `index` (0 waits, 1 joins). Each match has a game version of its own, so that the random
// room its second device finds is the first one's (players of different versions never meet).
std::unique_ptr<OnlineDevice> NewDevice(int index, int seat, double speed) {
  const int deviceIndex = 2 * index + seat;
  engine::Random::Seed(0x5eed0000u + static_cast<uint64_t>(deviceIndex));  // a runtime starts from this source
  auto d = std::make_unique<OnlineDevice>(Mode::MULTIPLAYER);
  d->levels->versionString += "-load" + std::to_string(index);
  d->client().SetLocalAddress("127.0.0." + std::to_string(10 + deviceIndex / kDevicesPerAddress));
  // Streams go out ten times a real second, as on a phone.
  d->rt.Service<net::NetworkSystem>().sendRate = static_cast<float>(10 / speed);
  return d;
}

void AddPlayer(OnlineDevice& d, uint32_t seed) {
  d.In([&] {
    auto* player = d.rt.CreateObject("AutoPlayer")->AddComponent<game::AutoPlayer>();
    player->seed = seed;
    player->quitWhenDone = false;
    player->speed = 0;  // the worker paces all its devices at once
  });
}

bool Over(const OnlineDevice& d) { return d.manager && d.manager->isGameOver; }

// Steps `devices` one frame each, as long as `busy` says there is work, keeping the game time at most `speed`
// times the real time.
template <class Step, class Busy>
void Paced(double speed, Step step, Busy busy) {
  Clock::time_point base = Clock::now();
  double frames = 0;
  while (busy()) {
    step();
    ++frames;
    const auto due = base + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frames * kFrame / speed));
    const auto now = Clock::now();
    if (due > now) {
      std::this_thread::sleep_until(due);
    } else if (std::chrono::duration<double>(now - due).count() > kMaxLagSeconds) {
      base = now;
      frames = 0;
    }
  }
}

int Worker(int first, int count, uint16_t port, double speed) {
  engine::Log::SetEcho(std::getenv("ONLINE_LOAD_ECHO") != nullptr);
  game::SetRoomService("127.0.0.1:" + std::to_string(port));
  std::vector<Match> matches(static_cast<size_t>(count));
  // The first devices wait in their rooms, then the second ones come.
  for (int i = 0; i < count; ++i) {
    Match& m = matches[static_cast<size_t>(i)];
    m.index = first + i;
    m.creator = NewDevice(m.index, 0, speed);
    m.creator->Open();
  }
  auto waiting = [](const Match& m) { return m.creator->matchmaking->state() == game::MatchmakingManager::State::Waiting; };
  double setupFrames = 0;
  Paced(
      speed, [&] {
        for (Match& m : matches) m.creator->rt.Tick(kFrame);
        ++setupFrames;
      },
      [&] { return setupFrames < 60 * 60 && !std::all_of(matches.begin(), matches.end(), waiting); });
  for (Match& m : matches) {
    if (!waiting(m)) continue;
    m.joiner = NewDevice(m.index, 1, speed);
    m.joiner->Open();
    AddPlayer(*m.creator, 1000 + 2 * static_cast<uint32_t>(m.index));
    AddPlayer(*m.joiner, 1001 + 2 * static_cast<uint32_t>(m.index));
  }
  // Each finished match is compared and let go at once; its line tells the start, the end, the shots and
  // whether the reports agree.
  auto finish = [&](Match& m, const char* why) {
    std::vector<std::string> disagreements;
    if (!m.joiner) {
      disagreements.push_back(why);
    } else {
      nlohmann::json a, b;
      m.creator->In([&] { a = engine::BuildReport(m.creator->rt); });
      m.joiner->In([&] { b = engine::BuildReport(m.joiner->rt); });
      disagreements = game::online_test::MatchDisagreements(a, b);
      if (*why) disagreements.insert(disagreements.begin(), why);
    }
    auto count = [&](auto of) {
      return (m.creator->manager ? of(*m.creator->manager) : 0) + (m.joiner && m.joiner->manager ? of(*m.joiner->manager) : 0);
    };
    std::printf("match %d shots %d sight %d ended %.3f %s", m.index,
                count([](const game::CarromGameManager& g) { return g.roundsCompleted(); }),
                count([](const game::CarromGameManager& g) { return g.sightDisagreements(); }), Seconds(Clock::now()),
                disagreements.empty() ? "agree" : "disagree:");
    for (const std::string& d : disagreements) std::printf(" [%s]", d.c_str());
    std::printf("\n");
    std::fflush(stdout);
    m.creator.reset();
    m.joiner.reset();
  };
  for (Match& m : matches)
    if (!m.joiner) finish(m, "the first device never waited in a room");
  auto live = [&] {
    return std::any_of(matches.begin(), matches.end(), [](const Match& m) { return m.creator != nullptr; });
  };
  Paced(
      speed,
      [&] {
        for (Match& m : matches) {
          if (!m.creator) continue;
          m.creator->rt.Tick(kFrame);
          m.joiner->rt.Tick(kFrame);
          m.gameTime += kFrame;
          if (!m.started && m.creator->manager->IsGameStarted && m.joiner->manager->IsGameStarted) {
            m.started = true;
            std::printf("match %d started %.3f\n", m.index, Seconds(Clock::now()));
          }
          if (m.overAt < 0 && Over(*m.creator) && Over(*m.joiner)) m.overAt = m.gameTime;
          if (m.overAt >= 0 && m.gameTime - m.overAt >= kGraceSeconds) finish(m, "");
          else if (m.gameTime > kMatchLimitSeconds) finish(m, "unfinished within the time limit");
        }
      },
      live);
  return 0;
}

// ---------------------------------------------------------------------------------------------------- parent

pid_t Spawn(std::vector<std::string> args, const std::string& out) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!out.empty()) posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// User and system CPU seconds of a live process, all its threads.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));  // after the command name
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; fields >> field && i <= 15; ++i) {
    if (i == 14) utime = std::atof(field.c_str());
    if (i == 15) stime = std::atof(field.c_str());
  }
  return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::string StatusField(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + ":", 0) == 0) return line.substr(key.size() + 1);
  return "?";
}

bool Alive(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == 0; }

int Usage() {
  std::fprintf(stderr, "usage: online_load [--matches N] [--workers W] [--speed S] [--server PATH]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && std::string(argv[1]) == "--worker")
    return Worker(std::atoi(argv[2]), std::atoi(argv[3]), static_cast<uint16_t>(std::atoi(argv[4])), std::atof(argv[5]));
  int matches = 200, workers = 10;
  double speed = 1;
  std::string server = std::string(CARROM_BINARY_DIR) + "/server/carrom-rooms";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--matches") matches = std::atoi(argv[i + 1]);
    else if (arg == "--workers") workers = std::atoi(argv[i + 1]);
    else if (arg == "--speed") speed = std::atof(argv[i + 1]);
    else if (arg == "--server") server = argv[i + 1];
    else return Usage();
  }
  if (argc % 2 == 0 || matches < 1 || workers < 1 || speed <= 0) return Usage();
  workers = std::min(workers, matches);

  // The server on a free port: a bound port makes it exit at once.
  pid_t serverPid = -1;
  uint16_t port = 0;
  for (int attempt = 0; attempt < 5 && serverPid < 0; ++attempt) {
    port = static_cast<uint16_t>(20000 + (::getpid() * 7 + attempt * 977) % 20000);
    serverPid = Spawn({server, "--port", std::to_string(port)}, "");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (serverPid > 0 && !Alive(serverPid)) serverPid = -1;
  }
  if (serverPid < 0) {
    std::fprintf(stderr, "online_load: the room server %s did not start\n", server.c_str());
    return 1;
  }
  // What the server spends with nobody connected (its shard threads poll), to tell the matches' own share.
  constexpr double kIdleSeconds = 3;
  const double idleFrom = CpuSeconds(serverPid);
  std::this_thread::sleep_for(std::chrono::duration<double>(kIdleSeconds));
  const double idlePerSecond = (CpuSeconds(serverPid) - idleFrom) / kIdleSeconds;
  const double cpuBefore = CpuSeconds(serverPid);
  const Clock::time_point start = Clock::now();
  const std::string self = "/proc/self/exe";
  char exe[4096] = {};
  const ssize_t n = ::readlink(self.c_str(), exe, sizeof exe - 1);
  std::vector<std::pair<pid_t, std::string>> children;
  for (int w = 0, first = 0; w < workers; ++w) {
    const int count = matches / workers + (w < matches % workers ? 1 : 0);
    const std::string out = "/tmp/online_load_" + std::to_string(::getpid()) + "_" + std::to_string(w) + ".txt";
    children.push_back({Spawn({n > 0 ? std::string(exe) : std::string(argv[0]), "--worker", std::to_string(first),
                               std::to_string(count), std::to_string(port), std::to_string(speed)},
                              out),
                        out});
    first += count;
  }
  double workerCpu = 0;
  for (auto& [pid, out] : children) {
    struct rusage usage {};
    int status = 0;
    ::wait4(pid, &status, 0, &usage);
    workerCpu += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double serverCpu = CpuSeconds(serverPid) - cpuBefore;
  const std::string serverPeak = StatusField(serverPid, "VmHWM");
  ::kill(serverPid, SIGTERM);
  ::waitpid(serverPid, nullptr, 0);

  // Each worker's lines: the starts and ends give how many matches ran at once.
  std::map<int, double> starts;
  std::vector<std::pair<double, int>> changes;
  int agreed = 0, ended = 0;
  long shots = 0, sights = 0;
  for (auto& [pid, out] : children) {
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
      int index = 0, shotCount = 0, sight = 0;
      double at = 0;
      char verdict[16] = {};
      if (std::sscanf(line.c_str(), "match %d started %lf", &index, &at) == 2) {
        starts[index] = at;
      } else if (std::sscanf(line.c_str(), "match %d shots %d sight %d ended %lf %15s", &index, &shotCount, &sight, &at,
                             verdict) == 5) {
        ++ended;
        shots += shotCount;
        sights += sight;
        if (starts.count(index)) changes.insert(changes.end(), {{starts[index], +1}, {at, -1}});
        if (std::string(verdict) == "agree") ++agreed;
        else std::printf("%s\n", line.c_str());
      }
    }
    std::remove(out.c_str());
  }
  std::sort(changes.begin(), changes.end());
  int running = 0, peak = 0;
  for (auto& [at, change] : changes) peak = std::max(peak, running += change);

  std::printf("matches %d, ended %d, agreeing %d, at most %d at once; %.1f judged shots a match\n", matches, ended,
              agreed, peak, ended ? static_cast<double>(shots) / ended : 0.0);
  std::printf("the watcher's own board pocketed other pieces than the shooter claimed after %ld of %ld shots (%.2f%%)\n",
              sights, shots, shots ? 100.0 * static_cast<double>(sights) / static_cast<double>(shots) : 0.0);
  std::printf("speed %gx real time, %d workers, wall %.1f s; the devices used %.1f CPU s (%.3f s a match)\n", speed,
              workers, wall, workerCpu, workerCpu / matches);
  const double matchCpu = serverCpu - idlePerSecond * wall;
  std::printf("server: %.2f CPU s over the run (%.1f%% of a core), %.1f CPU ms a match; idle it uses %.1f%% of a core,\n"
              "        beyond that %.2f CPU s, %.1f CPU ms a match; peak RSS%s\n",
              serverCpu, 100 * serverCpu / wall, 1000 * serverCpu / matches, 100 * idlePerSecond, matchCpu,
              1000 * matchCpu / matches, serverPeak.c_str());
  return agreed == matches ? 0 : 1;
}
