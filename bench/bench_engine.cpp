// The engine's own cost: a break on a walled board (19 pieces and a striker, bench/break_board.h), run through
// the runtime and as a bare Box2D world of the same bodies stepped the same way; and the process start to its
// first headless frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <spawn.h>
#include <sys/wait.h>

#include <memory>
#include <vector>

#include "bench/break_board.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

// Builds one walled board twice, as engine objects ticked by the runtime and as plain Box2D
// bodies, and times the same 300 fixed steps of a break on each, so the gap between the two
// results is what the engine adds. Both boards take their bodies from one layout and the shared
// size constants, but masses, damping, friction and restitution are written out in each builder
// and must be changed in both. Setup and teardown run with the timer paused. A separate benchmark
// spawns the game executable and waits for it to exit.
extern char** environ;

namespace {

using namespace bench;

void BM_EngineBreak(benchmark::State& state) {
  engine::Log::SetEcho(false);
  double simulated = 0;
  std::unique_ptr<engine::Runtime> held;  // torn down outside the timed part
  for (auto _ : state) {
    state.PauseTiming();
    held.reset();
    held = std::make_unique<engine::Runtime>();
    engine::Runtime& rt = *held;
    SetUpBreak(rt);
    state.ResumeTiming();
    for (int i = 0; i < kBreakSteps; ++i) rt.Tick(engine::Runtime::kFixedDeltaTime);
    simulated += kBreakSteps * engine::Runtime::kFixedDeltaTime;
  }
  state.counters["frames"] = benchmark::Counter(kBreakSteps, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineBreak)->Unit(benchmark::kMillisecond);

void BM_BareBox2DBreak(benchmark::State& state) {
  double simulated = 0;
  std::unique_ptr<b2World> held;  // torn down outside the timed part
  for (auto _ : state) {
    state.PauseTiming();
    held.reset();
    held = std::make_unique<b2World>(b2Vec2(0, 0));
    b2World& world = *held;
    const float len = 2 * (kHalf + kWall);
    auto wall = [&](float x, float y, float w, float h) {
      b2BodyDef def;
      def.position.Set(x, y);
      b2Body* b = world.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(w / 2, h / 2);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.restitution = 0.6f;
      fd.restitutionThreshold = 0.05f;
      b->CreateFixture(&fd);
    };
    wall(0, kHalf + kWall / 2, len, kWall);
    wall(0, -kHalf - kWall / 2, len, kWall);
    wall(kHalf + kWall / 2, 0, kWall, len);
    wall(-kHalf - kWall / 2, 0, kWall, len);
    b2Body* striker = nullptr;
    for (const Placement& pl : BreakLayout()) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = pl.p;
      def.linearDamping = 1.2f;
      def.angularDamping = 2;
      def.bullet = pl.striker;
      b2Body* b = world.CreateBody(&def);
      b2CircleShape c;
      c.m_radius = pl.striker ? kStrikerRadius : kPieceRadius;
      b2FixtureDef fd;
      fd.shape = &c;
      fd.density = 1;
      fd.friction = 0.1f;
      fd.restitution = 0.6f;
      fd.restitutionThreshold = 0.05f;
      b->CreateFixture(&fd);
      b2MassData md;
      b->GetMassData(&md);
      float m = pl.striker ? 2.8f : 1.0f;
      md.I *= m / md.mass;
      md.mass = m;
      b->SetMassData(&md);
      if (pl.striker) striker = b;
    }
    striker->SetLinearVelocity({0, kBreakSpeed});
    state.ResumeTiming();
    for (int i = 0; i < kBreakSteps; ++i) world.Step(engine::Runtime::kFixedDeltaTime, 8, 3);
    simulated += kBreakSteps * engine::Runtime::kFixedDeltaTime;
  }
  state.counters["frames"] = benchmark::Counter(kBreakSteps, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareBox2DBreak)->Unit(benchmark::kMillisecond);

// Start of the process to the end of its first headless frame (the run stops after one frame).
void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
  std::string exe = std::string(CARROM_BINARY_DIR) + "/app/carrom";
  // The array points into `exe`, which must therefore outlive it, and ends with the null pointer
  // that posix_spawn requires.
  std::vector<char*> argv{exe.data(), const_cast<char*>("--headless"), const_cast<char*>("--run-for"),
                          const_cast<char*>("0.016"), nullptr};
  for (auto _ : state) {
    pid_t pid;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the game");
      return;
    }
    int status = 0;
    // Waiting for the exit puts the child's shutdown inside the measured time too.
    waitpid(pid, &status, 0);
    // The exit code is meaningful only after a normal exit, so that is checked first; death by a
    // signal also counts as failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game failed");
      return;
    }
  }
}
// The child's work does not show in this process's CPU time, so the wall time is the figure to
// read. The fixed count also stops the library from choosing iterations by that tiny CPU time.
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
