// The computer player's cost, on the positions and shots of a real match (hard against medium). BM_ChooseShot
// times one whole choice at each level, on one core (it is single-threaded), with the slowest one seen (in
// processor time, so a busy machine does not stretch it); the hard level goes through every position of the match. BM_TableCandidate plays one candidate shot on the
// computer's table (lay the board out afresh, release, run to rest; items per second = candidates per second);
// its baseline BM_BareBox2DCandidate builds a bare Box2D world of the very same bodies (cloned from a board made
// of the table's parts: shapes, masses, friction, restitution, friction joints) and steps it as many times as
// the table did for that shot, with the same launch.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <ctime>
#include <climits>
#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/store/preference_store.h"
#include "game/board/board_physics.h"
#include "game/board/piece_template.h"
#include "game/board/striker_aim.h"
#include "game/board/striker_template.h"
#include "game/modes/computer/shot_chooser.h"
#include "game/scenes/offline_match_scene.h"
#include "tests/game/modes/computer_match.h"

namespace {

using game::ComputerLevel;

struct Position {
  game::ComputerTurn turn;
  game::HandShot shot;
  int tableSteps = 0;
};

const std::vector<Position>& Positions() {
  static const std::vector<Position> positions = [] {
    engine::PreferenceStore::Install(engine::PreferenceStore::InMemory());
    std::vector<Position> out;
    {
      game::ComputerMatchRun run(ComputerLevel::Id::Hard, ComputerLevel::Id::Medium, 5);
      run.PlayToGameOver(3600);
      for (const auto& r : run.results) {
        if (!r.shot) continue;
        Position p;
        p.turn.board = r.shot->board;
        const bool top = r.shot->side == game::MatchController::Side::Top;
        p.turn.rules.shooterColor = top ? game::PuckColor::BLACK : game::PuckColor::WHITE;
        p.turn.rules.winscore = run.manager->winscore;
        p.shot = r.shot->shot;
        out.push_back(p);
      }
    }
    game::ShotTable table;
    for (Position& p : out) p.tableSteps = table.Play(p.turn.board, p.shot).steps;
    return out;
  }();
  return positions;
}

// The processor time of this thread: the cost of a choice on one core, whatever else the machine runs.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_ChooseShot(benchmark::State& state) {
  const ComputerLevel& level = ComputerLevel::Of(static_cast<ComputerLevel::Id>(state.range(0)));
  const auto& positions = Positions();
  size_t next = 0;
  double tried = 0, slowest = 0;
  for (auto _ : state) {
    const Position& p = positions[next++ % positions.size()];
    const double start = ThreadCpuMs();
    game::ShotChooser chooser(p.turn, level, static_cast<uint32_t>(next));
    chooser.Think(INT_MAX);
    benchmark::DoNotOptimize(chooser.Choice());
    slowest = std::max(slowest, ThreadCpuMs() - start);
    tried += chooser.tried();
  }
  state.SetLabel(std::string(level.name));
  state.counters["tried"] = tried / static_cast<double>(state.iterations());
  state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_ChooseShot)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->MinTime(2);
// The hard level long enough to go through every position of the match, so its slowest is the match's slowest.
BENCHMARK(BM_ChooseShot)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(30);

void BM_TableCandidate(benchmark::State& state) {
  const auto& positions = Positions();
  game::ShotTable table;
  size_t next = 0;
  double steps = 0;
  for (auto _ : state) {
    const Position& p = positions[next++ % positions.size()];
    steps += table.Play(p.turn.board, p.shot).steps;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["steps"] = steps / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TableCandidate)->Unit(benchmark::kMicrosecond);

// A board of the table's parts (the rim, the pockets, the pieces, the striker) laid out as the position shows.
std::unique_ptr<engine::Runtime> PartsBoard(const Position& p) {
  auto rt = std::make_unique<engine::Runtime>();
  engine::Runtime::Scope current(*rt);
  game::BuildBoardBody(*rt);
  for (const auto& piece : p.turn.board.pieces) rt->Instantiate(game::PieceTemplate(piece.color), {piece.at.x, piece.at.y});
  engine::Object* striker = game::BuildStriker(*rt, "Striker", "StrikerTouch", {p.shot.x, p.turn.board.baseLineY});
  rt->Flush();
  striker->GetComponent<engine::CircleCollider2D>()->SetTrigger(false);  // as the release makes it
  return rt;
}

// A bare copy of a world: every body with its fixtures and mass, and the friction joints to the ground.
void CloneInto(b2World& from, b2World& to, std::vector<std::pair<b2Body*, b2Body*>>& pairs) {
  pairs.clear();
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.bullet = b->IsBullet();
    def.enabled = b->IsEnabled();
    b2Body* copy = to.CreateBody(&def);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.restitutionThreshold = f->GetRestitutionThreshold();
      fd.isSensor = f->IsSensor();
      fd.density = f->GetDensity();
      copy->CreateFixture(&fd);
    }
    b2MassData md;
    b->GetMassData(&md);
    if (def.type == b2_dynamicBody) copy->SetMassData(&md);
    pairs.emplace_back(b, copy);
  }
  auto copyOf = [&](b2Body* b) {
    for (auto& [original, copy] : pairs)
      if (original == b) return copy;
    return static_cast<b2Body*>(nullptr);
  };
  for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
    auto* fj = static_cast<b2FrictionJoint*>(j);
    b2FrictionJointDef def;
    def.bodyA = copyOf(j->GetBodyA());
    def.bodyB = copyOf(j->GetBodyB());
    def.maxForce = fj->GetMaxForce();
    def.maxTorque = fj->GetMaxTorque();
    to.CreateJoint(&def);
  }
}

void BM_BareBox2DCandidate(benchmark::State& state) {
  const auto& positions = Positions();
  std::vector<std::unique_ptr<engine::Runtime>> boards;
  for (const Position& p : positions) boards.push_back(PartsBoard(p));
  std::vector<std::pair<b2Body*, b2Body*>> pairs;
  std::unique_ptr<b2World> held;  // torn down outside the timed part
  size_t next = 0;
  double steps = 0;
  for (auto _ : state) {
    const size_t i = next++ % positions.size();
    const Position& p = positions[i];
    b2Body* strikerBody = boards[i]->Find("Striker")->GetComponent<engine::RigidBody2D>()->body();
    state.PauseTiming();
    held.reset();
    state.ResumeTiming();
    held = std::make_unique<b2World>(b2Vec2(0, 0));
    CloneInto(boards[i]->Service<engine::PhysicsWorld>().world(), *held, pairs);
    engine::Vec2 pull = p.shot.Pull(p.turn.board.baseLineY);
    if (pull.Magnitude() > game::StrikerAim::kMaxPull) pull = pull * (game::StrikerAim::kMaxPull / pull.Magnitude());
    for (auto& [original, copy] : pairs)
      if (original == strikerBody)
        copy->SetLinearVelocity({pull.x * game::board_physics::kShootingPower, pull.y * game::board_physics::kShootingPower});
    const engine::PhysicsWorld& physics = boards[i]->Service<engine::PhysicsWorld>();
    for (int s = 0; s < p.tableSteps; ++s)
      held->Step(engine::Runtime::kFixedDeltaTime, physics.velocityIterations, physics.positionIterations);
    steps += p.tableSteps;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["steps"] = steps / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareBox2DCandidate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
