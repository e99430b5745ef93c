// The online match's traffic and latency, two devices in one process against a real room server on loopback,
// each played by the self-playing driver (paced, as in the process tests): bytes each player sends per shot and
// per match, and the time from a release on one device to the shot starting on the other; the same for the page
// (in Chromium, over the WebSocket side of a `carrom-rooms` process) against a device of this process, to set
// beside it; and the watcher's check of one shot's verdict against one run of the judge.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "game/board/offline_striker_animator.h"
#include "game/match/judge.h"
#include "game/modes/online/auto_player.h"
#include "game/modes/online/verdict_check.h"
#include "game/online/room_service_option.h"
#include "net/server/room_server.h"
#include "tests/game/online/online_device.h"
#include "tests/net/room_cluster.h"

namespace {

using Clock = std::chrono::steady_clock;
using game::OnlineDevice;

constexpr float kFrame = 1.0f / 60.0f;

double Quantile(const std::vector<double>& sorted, double q) {
  return sorted.empty() ? 0 : sorted[static_cast<size_t>(q * (sorted.size() - 1))];
}

// Whether device d currently sees the striker with this view id moving. A view not found on d, or
// one without the animator, counts as not moving.
bool Moving(OnlineDevice& d, int32_t strikerView) {
  net::NetworkView* view = d.rt.Service<net::NetworkSystem>().FindView(strikerView);
  auto* watcher = view ? view->GetComponent<game::OfflineStrikerAnimator>() : nullptr;
  return watcher && watcher->isMoving;
}

void BM_OnlineMatch(benchmark::State& state) {
  engine::Log::SetEcho(false);
  auto server = net::RoomServer::Start({});
  game::SetRoomService("127.0.0.1:" + std::to_string(server->Port()));
  std::vector<double> latenciesMs;
  double bytes = 0, shots = 0, matches = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    OnlineDevice a(game::LevelManager::GameMode::MULTIPLAYER), b(game::LevelManager::GameMode::MULTIPLAYER);
    a.Open();
    for (int i = 0; i < 2000 && a.matchmaking->state() != game::MatchmakingManager::State::Waiting; ++i) a.rt.Tick(kFrame);
    b.Open();
    for (OnlineDevice* d : {&a, &b}) {
      d->In([&] {
        auto* player = d->rt.CreateObject("AutoPlayer")->AddComponent<game::AutoPlayer>();
        player->seed = seed++;
        player->quitWhenDone = false;
      });
    }
    // For each device's striker: when its owner released it, and whether each device sees it moving.
    struct Watch {
      bool ownMoving = false, seenMoving = false, pending = false;
      Clock::time_point released;
    } watch[2];
    auto strikerView = [](OnlineDevice& d) {
      engine::Object* striker = d.manager->ownStriker();
      auto* view = striker ? striker->GetComponent<net::NetworkView>() : nullptr;
      return view ? view->viewId : 0;
    };
    OnlineDevice* devices[2] = {&a, &b};
    for (int i = 0; i < 400000 && !(a.manager->isGameOver && b.manager->isGameOver); ++i) {
      for (int k = 0; k < 2; ++k) {
        OnlineDevice& d = *devices[k];
        d.rt.Tick(kFrame);
        if (int32_t own = strikerView(d)) {
          const bool moving = Moving(d, own);
          if (moving && !watch[k].ownMoving) watch[k] = {true, watch[k].seenMoving, true, Clock::now()};
          watch[k].ownMoving = moving;
        }
        if (int32_t theirs = strikerView(*devices[1 - k])) {
          Watch& w = watch[1 - k];
          const bool moving = Moving(d, theirs);
          if (moving && !w.seenMoving && w.pending) {
            latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - w.released).count());
            w.pending = false;
          }
          w.seenMoving = moving;
        }
      }
    }
    bytes += a.client().SentBytes() + b.client().SentBytes();
    shots += a.manager->roundsCompleted();  // the match's judged shots, which both devices count
    matches += a.manager->isGameOver && b.manager->isGameOver;
  }
  std::sort(latenciesMs.begin(), latenciesMs.end());
  state.counters["matches_finished"] = matches;
  state.counters["shots_per_match"] = shots / std::max(1.0, static_cast<double>(state.iterations()));
  state.counters["bytes_per_player_per_shot"] = bytes / 2 / std::max(1.0, shots);
  state.counters["bytes_per_player_per_match"] = bytes / 2 / std::max(1.0, static_cast<double>(state.iterations()));
  state.counters["release_to_start_p50_ms"] = Quantile(latenciesMs, 0.5);
  state.counters["release_to_start_p99_ms"] = Quantile(latenciesMs, 0.99);
  state.counters["latency_samples"] = static_cast<double>(latenciesMs.size());
  game::SetRoomService("");
}
BENCHMARK(BM_OnlineMatch)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

// The page against a device of this process, through a `carrom-rooms` process (its WebSocket side for the page,
// ENet for the device): the page's release is the wall-clock time of the WebSocket frame that carries its shot
// (tests/web/page_online.mjs), the start the moment this device sees that striker move. The device keeps real
// time as the page does, in frames as short as those of the paced devices above, so that both see a message as
// soon. Needs the page built (scripts/web --build-only), node with tests/web's modules, and Chromium.
void BM_PageToNativeMatch(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const auto dir = std::filesystem::temp_directory_path() / ("bench_page_online_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string node = net::testing::OnPath("node");
  if (node.empty()) return state.SkipWithError("no node on the PATH");
  std::vector<double> latenciesMs;
  double pageBytes = 0, pageFrames = 0, deviceBytes = 0, shots = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    net::testing::Child rooms{.log = dir / "rooms.log"}, page{.log = dir / "page.log"};
    std::filesystem::remove(rooms.log);
    std::filesystem::remove(page.log);
    rooms.Spawn({std::string(CARROM_BINARY_DIR) + "/server/carrom-rooms", "--port", "0", "--ws-port", "0"});
    const std::optional<std::string> port = rooms.Await(R"(event=serving .*\bport=(\d+))");
    const std::optional<std::string> wsPort = rooms.Await(R"(event=serving .*\bws_port=(\d+))");
    if (!port || !wsPort) return state.SkipWithError(("no room server: " + rooms.Log()).c_str());
    game::SetRoomService("127.0.0.1:" + *port);
    OnlineDevice device(game::LevelManager::GameMode::MULTIPLAYER);
    device.Open();
    device.In([&] {
      auto* player = device.rt.CreateObject("AutoPlayer")->AddComponent<game::AutoPlayer>();
      player->seed = seed++;
      player->quitWhenDone = false;
      player->speed = 1;
    });
    page.Spawn({node, std::string(CARROM_SOURCE_DIR) + "/tests/web/page_online.mjs", "127.0.0.1:" + *wsPort,
                std::to_string(seed++)});
    // The paced devices' frame in real time: 1/60 s of game time at 30 times the real time.
    constexpr float kShortFrame = kFrame / 30;
    std::vector<double> seenMs;  // wall-clock times at which the page's striker was seen starting to move
    bool seenMoving = false;
    // The page's process ends two seconds after the match (its driver quits): reaped here, never killed after.
    auto pageGone = [&] {
      if (page.pid > 0 && ::waitpid(page.pid, nullptr, WNOHANG) == page.pid) page.pid = -1;
      return page.pid < 0;
    };
    const auto limit = Clock::now() + std::chrono::minutes(15);
    while (!device.manager->isGameOver && Clock::now() < limit && !pageGone()) {
      device.rt.Tick(kShortFrame);
      game::CarromGameManager& m = *device.manager;
      engine::Object* theirs = m.ownStriker() == m.playerStriker ? m.opponentStriker : m.playerStriker;
      auto* look = theirs ? theirs->GetComponent<game::OfflineStrikerAnimator>() : nullptr;
      const bool moving = look && look->isMoving;
      if (moving && !seenMoving)
        seenMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count());
      seenMoving = moving;
    }
    deviceBytes += device.client().SentBytes();
    // Still answering the server meanwhile.
    for (const auto end = Clock::now() + std::chrono::minutes(1); Clock::now() < end && !pageGone();)
      device.rt.Tick(kShortFrame);
    std::istringstream lines(page.Log());
    nlohmann::json told;
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line[0] == '{') told = nlohmann::json::parse(line, nullptr, false);
    if (!told.is_object()) return state.SkipWithError(("the page told nothing: " + page.Log()).c_str());
    // Each start the device saw, against the page's last release before it.
    const std::vector<double> releases = told["releases"].get<std::vector<double>>();
    for (double seen : seenMs) {
      auto after = std::upper_bound(releases.begin(), releases.end(), seen);
      if (after != releases.begin()) latenciesMs.push_back(seen - *std::prev(after));
    }
    pageBytes += told["bytes"].get<double>();
    pageFrames += told["frames"].get<double>();
    shots += told["shots"].get<double>();
  }
  std::sort(latenciesMs.begin(), latenciesMs.end());
  state.counters["page_bytes_per_shot"] = pageBytes / std::max(1.0, shots);
  state.counters["page_frames_per_shot"] = pageFrames / std::max(1.0, shots);
  state.counters["device_bytes_per_shot"] = deviceBytes / std::max(1.0, shots);
  state.counters["shots_per_match"] = shots / std::max(1.0, static_cast<double>(state.iterations()));
  state.counters["release_to_start_p50_ms"] = Quantile(latenciesMs, 0.5);
  state.counters["release_to_start_p99_ms"] = Quantile(latenciesMs, 0.99);
  state.counters["latency_samples"] = static_cast<double>(latenciesMs.size());
  game::SetRoomService("");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PageToNativeMatch)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

// The watcher's check of one shot's verdict: every call of a busy shot (an own piece and the queen credited and
// taken, a piece of the other's) offered to the check, which re-runs the judge at each. The baseline is one run
// of the judge on that shot.
game::ShotRecord BusyShot() {
  game::ShotRecord shot;
  shot.shooterColor = game::PuckColor::BLACK;
  shot.shooterScore = 3;
  shot.otherScore = 2;
  shot.shooterOnBoard = 6;
  shot.otherOnBoard = 7;
  shot.queenOnBoard = true;
  shot.winscore = 9;
  return shot;
}

void BM_JudgeOneShot(benchmark::State& state) {
  game::ShotRecord shot = BusyShot();
  for (game::PuckColor::Color c : {game::PuckColor::BLACK, game::PuckColor::RED, game::PuckColor::WHITE})
    shot.pocketed.push_back({c});
  for (auto _ : state) benchmark::DoNotOptimize(game::Judge(shot));
}
BENCHMARK(BM_JudgeOneShot);

void BM_WatcherChecksOneShot(benchmark::State& state) {
  const game::ShotRecord before = BusyShot();
  game::ShotRecord shot = before;
  const game::PuckColor::Color pocketed[] = {game::PuckColor::BLACK, game::PuckColor::RED, game::PuckColor::WHITE};
  for (game::PuckColor::Color c : pocketed) shot.pocketed.push_back({c});
  std::vector<game::EffectCall> calls;
  for (const game::Effect& e : game::Judge(shot).effects) {
    game::CallContext context{.shooter = 2, .other = 1};
    if (e.pocketed >= 0) context.pieceColor = pocketed[e.pocketed];
    for (const game::EffectCall& c : game::CallsOf(e, context)) calls.push_back(c);
  }
  for (auto _ : state) {
    game::VerdictCheck check;
    check.Begin(before, 2, 1);
    for (const game::EffectCall& c : calls) benchmark::DoNotOptimize(check.Offer(c, game::PuckColor::BLACK));
    benchmark::DoNotOptimize(check.Complete(game::Effect::Kind::ShootAgain));
  }
  state.counters["calls"] = static_cast<double>(calls.size());
}
BENCHMARK(BM_WatcherChecksOneShot);

}  // namespace

BENCHMARK_MAIN();
