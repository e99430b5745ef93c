// The card game without a screen. BM_HeadlessGame plays whole games, the computer against a random legal player
// (items per second = games per second); its baseline BM_RandomGame is the same game with both sides picking a
// random legal card, so the ratio is what the computer's reasoning costs. BM_ComputerDecision times one decision
// (a lead or an answer) on positions taken from real games; its baseline BM_RandomDecision picks a random legal
// card in the same positions.
#include <benchmark/benchmark.h>

#include "tests/game/cards/headless_game.h"

namespace {

using namespace game::cards;

constexpr int kMoveLimit = 5000;

void BM_HeadlessGame(benchmark::State& state) {
  Pick pick = SeededPick(1);
  double moves = 0;
  for (auto _ : state) {
    CardGame game = Deal(false, DrawTotalCards(pick), pick);
    HeadlessResult r = PlayHeadless(game, pick, kMoveLimit);
    if (!r.ended) state.SkipWithError("a game did not end");
    moves += r.moves;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["moves"] = moves / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessGame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RandomGame(benchmark::State& state) {
  Pick pick = SeededPick(1);
  for (auto _ : state) {
    CardGame game = Deal(false, DrawTotalCards(pick), pick);
    int moves = 0;
    while (auto seat = game.ToPlay()) {
      if (++moves > kMoveLimit) {
        state.SkipWithError("a game did not end");
        break;
      }
      std::vector<int> legal = LegalCards(game, *seat);
      Play(game, *seat, legal[static_cast<size_t>(pick(static_cast<int>(legal.size())))]);
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomGame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The computer's positions (it is to play) met in 200 games.
std::vector<CardGame> ComputerPositions() {
  std::vector<CardGame> out;
  Pick pick = SeededPick(2);
  for (int g = 0; g < 200; ++g) {
    CardGame game = Deal(false, DrawTotalCards(pick), pick);
    PlayHeadless(game, pick, kMoveLimit, [&](const CardGame& now, const PlayOutcome&) {
      if (now.ToPlay() == Seat::Computer && !now.firstPlay) out.push_back(now);
    });
  }
  return out;
}

void BM_ComputerDecision(benchmark::State& state) {
  const std::vector<CardGame> positions = ComputerPositions();
  Pick pick = SeededPick(3);
  size_t i = 0;
  for (auto _ : state) {
    SuitBelief belief = kBelievesAll;
    benchmark::DoNotOptimize(ComputerMove(positions[i], belief, pick));
    i = (i + 1) % positions.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputerDecision)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RandomDecision(benchmark::State& state) {
  const std::vector<CardGame> positions = ComputerPositions();
  Pick pick = SeededPick(3);
  size_t i = 0;
  for (auto _ : state) {
    std::vector<int> legal = LegalCards(positions[i], Seat::Computer);
    benchmark::DoNotOptimize(legal[static_cast<size_t>(pick(static_cast<int>(legal.size())))]);
    i = (i + 1) % positions.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomDecision)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
