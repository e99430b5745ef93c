// One whole headless pass-and-play match, from the first shot to game over, played by the test driver (strong
// cut shots at random pieces, frames of four physics steps). Reports the wall time of a match (the median over
// repetitions is what to quote) and, as counters, the game time it covered and the shots it took. The baseline is
// the same number of frames of the scene standing idle, so the ratio says what play adds over an idle board.
#include <benchmark/benchmark.h>

#include "tests/game/match/match_driver.h"

namespace {

constexpr float kFrame = 4 * engine::Runtime::kFixedDeltaTime;
constexpr double kLimitSeconds = 3600;

void BM_WholeMatch(benchmark::State& state) {
  engine::PreferenceStore::Install(engine::PreferenceStore::InMemory());
  uint32_t seed = 1;
  double gameSeconds = 0, shots = 0, matches = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto driver = std::make_unique<game::MatchDriver>(seed++, kFrame);
    state.ResumeTiming();
    bool ended = driver->PlayToGameOver(kLimitSeconds);
    state.PauseTiming();
    if (!ended) state.SkipWithError("a match did not end");
    gameSeconds += driver->rt.Time();
    shots += driver->shots();
    ++matches;
    driver.reset();
    state.ResumeTiming();
  }
  state.counters["game_s"] = gameSeconds / matches;
  state.counters["shots"] = shots / matches;
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);

// The same scene left idle for 3,200 frames, the 256 game seconds of a typical match: the cost of the frames
// alone.
void BM_IdleFrames(benchmark::State& state) {
  engine::PreferenceStore::Install(engine::PreferenceStore::InMemory());
  for (auto _ : state) {
    state.PauseTiming();
    auto driver = std::make_unique<game::MatchDriver>(1, kFrame);
    state.ResumeTiming();
    for (int i = 0; i < state.range(0); ++i) driver->rt.Tick(kFrame);
    state.PauseTiming();
    driver.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_IdleFrames)
    ->Arg(3200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
