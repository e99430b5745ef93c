// The board during a break on the real OfflineMatch scene, headless: how many 1/60 s frames of game time a
// second of wall time runs over the first second of a break, all 20 bodies set moving, and the share of a frame
// that the board's own components (aim, motion watchers, sliders, piece animators, pockets, rim) take. Against
// the board's friction the bodies come to rest during that second; `moving_at_end` counts those still sliding
// (faster than 0.5 units/s) at its end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/store/preference_store.h"
#include "game/board/offline_striker.h"
#include "game/board/offline_striker_animator.h"
#include "game/board/puck_animator.h"
#include "game/board/striker_mover.h"
#include "game/modes/pass_and_play/offline_game_manager.h"
#include "game/scenes/offline_match_scene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 60;  // the first second of the break

// A fresh board whose striker and 19 pieces are all under way, as right after a full break.
struct Break {
  engine::Runtime rt;
  game::OfflineGameManager* manager = nullptr;

  Break() {
    rt.RegisterScene("OfflineMatch", game::BuildOfflineMatch);
    rt.LoadSceneNow("OfflineMatch");
    manager = rt.FindObjectOfType<game::OfflineGameManager>();
    rt.Tick(kFrame);  // the layout
    engine::Object* striker = manager->playerStriker;
    striker->SetPosition({0, -1.741f});
    striker->GetComponent<game::OfflineStrikerAnimator>()->animateStrikerIn.running = false;
    striker->GetComponent<game::OfflineStrikerAnimator>()->isMoving = true;
    striker->GetComponent<engine::CircleCollider2D>()->SetTrigger(false);
    striker->GetComponent<engine::RigidBody2D>()->SetVelocity({0, 22.5f});
    for (const game::Puck& p : manager->pucks)
      p.body->SetVelocity({engine::Random::Range(-6.0f, 6.0f), engine::Random::Range(-6.0f, 6.0f)});
  }
};

// The board's components with a per-frame hook (pockets and rim only answer physics events).
std::vector<engine::Component*> BoardComponents(engine::Runtime& rt) {
  std::vector<engine::Component*> out;
  auto add = [&](auto list) { out.insert(out.end(), list.begin(), list.end()); };
  add(rt.FindObjectsOfType<game::OfflineStriker>());
  add(rt.FindObjectsOfType<game::OfflineStrikerAnimator>());
  add(rt.FindObjectsOfType<game::StrikerMover>());
  add(rt.FindObjectsOfType<game::PuckAnimator>());
  return out;
}

void BM_BreakFrames(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::PreferenceStore::Install(engine::PreferenceStore::InMemory());
  engine::Random::Seed(7);
  int64_t frames = 0;
  double frameSeconds = 0, boardSeconds = 0, movingAtEnd = 0, runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Break b;
    auto board = BoardComponents(b.rt);
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) {
      auto t0 = Clock::now();
      b.rt.Tick(kFrame);
      auto t1 = Clock::now();
      // The board's share: its hooks run once more on the same state. During a break they only read the board
      // (no glide runs, no pointer is down), so the second run costs what the first did.
      for (engine::Component* c : board) c->Update();
      auto t2 = Clock::now();
      frameSeconds += std::chrono::duration<double>(t1 - t0).count();
      boardSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    frames += kFrames;
    int moving = 0;
    for (const game::Puck& p : b.manager->pucks) moving += p.body->velocity().Magnitude() > 0.5f ? 1 : 0;
    moving += b.manager->playerStriker->GetComponent<engine::RigidBody2D>()->velocity().Magnitude() > 0.5f ? 1 : 0;
    movingAtEnd += moving;
    ++runs;
  }
  state.counters["moving_at_end"] = movingAtEnd / runs;
  state.counters["game_frames_per_s"] = frames / frameSeconds;
  state.counters["board_share_pct"] = 100.0 * boardSeconds / frameSeconds;
  state.counters["frame_us"] = 1e6 * frameSeconds / frames;
  engine::PreferenceStore::Install(std::nullopt);
}
BENCHMARK(BM_BreakFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
