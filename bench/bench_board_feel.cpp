// How the board plays, in figures rather than timings (each case runs once; the counters are the result):
// - Travel/<pull x 100>: the striker shot straight up a lane clear of the pieces, from its base line at x = 1.5,
//   with that pull: the length of its path, the highest y it reached, the y it came to rest at.
// - RandomFullShots: 1,000 full pulls in random directions from random base-line spots, each on a fresh layout:
//   the time until every body stands exactly still (median and worst), the longest creep of any body (slower
//   than 0.1 units/s but not yet still to the engine), the furthest a body reached past the rim, and the shots
//   that did not settle in 10 s.
// - CentredBreak: a full pull straight up the middle: the pieces that rest in each half of the board, the ones
//   pocketed, the lowest resting piece, its settle time and longest creep. NearCentreBreaks: the same from 21
//   spots across the centre: the average per half, how many breaks left a piece more than 1 below the centre
//   line, the slowest to settle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/random.h"
#include "game/board/striker_aim.h"
#include "tests/game/board/board_shot_lab.h"

namespace {

namespace bp = game::board_physics;
constexpr float kFullSpeed = game::StrikerAim::kMaxPull * bp::kShootingPower;
constexpr float kLimitSeconds = 10;

void BM_Travel(benchmark::State& state) {
  const float pull = static_cast<float>(state.range(0)) / 100;
  for (auto _ : state) {
    game::ShotLab lab;
    lab.Shoot(true, 1.5f, {0, pull * bp::kShootingPower});
    if (!lab.RunToRest(kLimitSeconds)) state.SkipWithError("the shot did not settle");
    state.counters["travelled"] = lab.probe->travelled;
    state.counters["highest_y"] = lab.probe->highest;
    state.counters["rest_y"] = lab.Striker(true)->Position().y;
    state.counters["settle_s"] = lab.probe->settled;
  }
}
BENCHMARK(BM_Travel)->Arg(41)->Arg(60)->Arg(80)->Arg(100)->Arg(125)->Arg(150)->Iterations(1);

void BM_RandomFullShots(benchmark::State& state) {
  constexpr int kShots = 1000;
  for (auto _ : state) {
    engine::Random::Seed(20261222);
    std::mt19937 random(20261222);
    std::uniform_real_distribution<float> spot(-1.556f, 1.556f), turn(0, 360);
    std::vector<float> settle;
    float creep = 0, pokeOut = -1;
    int unsettled = 0;
    for (int shot = 0; shot < kShots; ++shot) {
      game::ShotLab lab;
      float angle = turn(random) * engine::kDegToRad;
      lab.Shoot(shot % 2 == 0, spot(random), engine::Vec2{std::cos(angle), std::sin(angle)} * kFullSpeed);
      unsettled += lab.RunToRest(kLimitSeconds) ? 0 : 1;
      settle.push_back(lab.probe->settled);
      creep = std::max(creep, lab.probe->longestCreep);
      pokeOut = std::max(pokeOut, lab.probe->rimPokeOut);
    }
    std::sort(settle.begin(), settle.end());
    state.counters["settle_median_s"] = settle[settle.size() / 2];
    state.counters["settle_worst_s"] = settle.back();
    state.counters["longest_creep_s"] = creep;
    state.counters["rim_poke_out"] = pokeOut;
    state.counters["unsettled"] = unsettled;
  }
}
BENCHMARK(BM_RandomFullShots)->Iterations(1)->Unit(benchmark::kSecond);

struct Spread {
  int lower = 0, upper = 0, pocketed = 0;
  float lowest = 1e9f, settled = 0, longestCreep = 0;
};

// A full break straight up from base-line spot x, run to rest.
Spread Break(float x) {
  game::ShotLab lab;
  lab.Shoot(true, x, {0, kFullSpeed});
  Spread s;
  if (!lab.RunToRest(kLimitSeconds)) return s;
  auto pieces = lab.PiecesInPlay();
  for (engine::Vec2 p : pieces) {
    (p.y < 0 ? s.lower : s.upper) += 1;
    s.lowest = std::min(s.lowest, p.y);
  }
  s.pocketed = static_cast<int>(lab.manager->pucks.size() - pieces.size());
  s.settled = lab.probe->settled;
  s.longestCreep = lab.probe->longestCreep;
  return s;
}

void BM_CentredBreak(benchmark::State& state) {
  for (auto _ : state) {
    Spread s = Break(0);
    state.counters["pieces_lower_half"] = s.lower;
    state.counters["pieces_upper_half"] = s.upper;
    state.counters["pocketed"] = s.pocketed;
    state.counters["lowest_y"] = s.lowest;
    state.counters["settle_s"] = s.settled;
    state.counters["longest_creep_s"] = s.longestCreep;
  }
}
BENCHMARK(BM_CentredBreak)->Iterations(1);

// The same break from 21 spots 0.02 apart across the centre, so one lucky path does not decide the figure.
void BM_NearCentreBreaks(benchmark::State& state) {
  for (auto _ : state) {
    double lower = 0, upper = 0, deep = 0, settle = 0;
    constexpr int kSpots = 21;
    for (int i = 0; i < kSpots; ++i) {
      Spread s = Break(0.02f * static_cast<float>(i - kSpots / 2));
      lower += s.lower;
      upper += s.upper;
      deep += s.lowest < -1 ? 1 : 0;
      settle = std::max<double>(settle, s.settled);
    }
    state.counters["pieces_lower_half_avg"] = lower / kSpots;
    state.counters["pieces_upper_half_avg"] = upper / kSpots;
    state.counters["breaks_reaching_y_below_-1"] = deep;
    state.counters["settle_worst_s"] = settle;
  }
}
BENCHMARK(BM_NearCentreBreaks)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
