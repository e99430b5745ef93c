// The engine's own cost: a break on a walled board (19 pieces and a striker), run through the runtime and as a
// bare Box2D world of the same bodies stepped the same way; and the process start to its first headless frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

// Builds one walled board twice, as engine objects ticked by the runtime and as plain Box2D
// bodies, and times the same 300 fixed steps of a break on each, so the gap between the two
// results is what the engine adds. Both boards take their bodies from one layout and the shared
// size constants, but masses, damping, friction and restitution are written out in each builder
// and must be changed in both. Setup and teardown run with the timer paused. A separate benchmark
// spawns the game executable and waits for it to exit.
extern char** environ;

namespace {

constexpr float kPieceRadius = 0.105f, kStrikerRadius = 0.137f, kHalf = 2.45f, kWall = 0.3f;
constexpr float kBreakSpeed = 25.0f;
constexpr int kSteps = 300;  // 6 s of game time at the fixed step

struct Placement {
  b2Vec2 p;
  bool striker;
};

// A hexagonal cluster of 19 round the centre, as a carrom break sets them, and the striker on its base line.
std::vector<Placement> Layout() {
  // The centre piece comes first, then rings of 6 and 12, which makes 19.
  std::vector<Placement> out{{{0, 0}, false}};
  // One diameter plus a 0.002 gap, 0.212 in all, so no two pieces start in contact. The tightest
  // pairs are the centre with ring 1 and neighbours on ring 1; neighbours on ring 2, at radius
  // 0.424, are about 0.219 apart.
  const float d = 2 * kPieceRadius + 0.002f;
  for (int ring = 1; ring <= 2; ++ring)
    for (int k = 0; k < 6 * ring; ++k) {
      float a = 6.2831853f * k / (6 * ring);
      out.push_back({{ring * d * std::cos(a), ring * d * std::sin(a)}, false});
    }
  // The small x offset makes the striker meet the lowest piece, at (0, -0.424), slightly off its
  // centre.
  out.push_back({{0.03f, -1.741f}, true});
  return out;
}

engine::Object* MakeWall(engine::Runtime& rt, float x, float y, float w, float h) {
  engine::Object* o = rt.CreateObject("wall");
  o->transform.localPosition = {x, y};
  auto* box = o->AddComponent<engine::BoxCollider2D>();
  box->size = {w, h};
  box->bounciness = 0.6f;
  return o;
}

void BuildEngineBoard(engine::Runtime& rt) {
  // Each wall spans the full outer width, 2 * (2.45 + 0.3) = 5.5, so the walls overlap at the
  // corners and leave no gap. Their centres lie at 2.6, which puts the inner faces at exactly
  // 2.45.
  const float len = 2 * (kHalf + kWall);
  MakeWall(rt, 0, kHalf + kWall / 2, len, kWall);
  MakeWall(rt, 0, -kHalf - kWall / 2, len, kWall);
  MakeWall(rt, kHalf + kWall / 2, 0, kWall, len);
  MakeWall(rt, -kHalf - kWall / 2, 0, kWall, len);
  for (const Placement& pl : Layout()) {
    engine::Object* o = rt.CreateObject(pl.striker ? "striker" : "piece");
    o->tag = pl.striker ? "Player" : "Puck";
    o->transform.localPosition = {pl.p.x, pl.p.y};
    auto* rb = o->AddComponent<engine::RigidBody2D>();
    rb->mass = pl.striker ? 2.8f : 1.0f;
    rb->linearDamping = 1.2f;
    rb->angularDamping = 2;
    rb->bullet = pl.striker;
    auto* c = o->AddComponent<engine::CircleCollider2D>();
    c->radius = pl.striker ? kStrikerRadius : kPieceRadius;
    c->bounciness = 0.6f;
    c->friction = 0.1f;
  }
}

void BM_EngineBreak(benchmark::State& state) {
  engine::Log::SetEcho(false);
  double simulated = 0;
  std::unique_ptr<engine::Runtime> held;  // torn down outside the timed part
  for (auto _ : state) {
    state.PauseTiming();
    held.reset();
    held = std::make_unique<engine::Runtime>();
    engine::Runtime& rt = *held;
    BuildEngineBoard(rt);
    rt.Flush();
    // The lookup relies on the name given in BuildEngineBoard, which just one object carries.
    rt.Find("striker")->GetComponent<engine::RigidBody2D>()->SetVelocity({0, kBreakSpeed});
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) rt.Tick(engine::Runtime::kFixedDeltaTime);
    simulated += kSteps * engine::Runtime::kFixedDeltaTime;
  }
  // The benchmark library multiplies this by the iteration count and divides by the measured time,
  // giving steps per second; `simulated` is already a sum over iterations, so it is only divided.
  state.counters["frames"] = benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate);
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
      // SetAsBox takes half extents, while the engine's walls are given full sizes.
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
    for (const Placement& pl : Layout()) {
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
      // The density only serves to give Box2D a mass and inertia for the circle's shape; both are
      // rescaled below.
      fd.density = 1;
      fd.friction = 0.1f;
      fd.restitution = 0.6f;
      fd.restitutionThreshold = 0.05f;
      b->CreateFixture(&fd);
      b2MassData md;
      b->GetMassData(&md);
      float m = pl.striker ? 2.8f : 1.0f;
      // Inertia is scaled by the same ratio as mass, so it must be computed before md.mass is
      // overwritten. A piece of radius 0.105 starts at about 0.035 and is scaled by roughly 29 to
      // reach mass 1.
      md.I *= m / md.mass;
      md.mass = m;
      b->SetMassData(&md);
      if (pl.striker) striker = b;
    }
    striker->SetLinearVelocity({0, kBreakSpeed});
    state.ResumeTiming();
    // The 8 velocity and 3 position iterations have to equal the engine world's settings for the
    // comparison to be fair.
    for (int i = 0; i < kSteps; ++i) world.Step(engine::Runtime::kFixedDeltaTime, 8, 3);
    simulated += kSteps * engine::Runtime::kFixedDeltaTime;
  }
  state.counters["frames"] = benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate);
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
