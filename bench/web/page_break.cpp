// The engine's standard break (bench/break_board.h) run in the page, to set its simulation speed beside
// bench_engine's BM_EngineBreak. From the page's script:
//   Module.ccall("carrom_bench_break", "number", ["number"], [runs])
// runs the break `runs` times (1 to 1000), each on a fresh runtime of its own beside the game's, and returns the
// mean milliseconds per break (the steps only, as the native bench times them); it also prints them.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench/break_board.h"
#include "engine/core/runtime.h"

extern "C" EMSCRIPTEN_KEEPALIVE double carrom_bench_break(int runs) {
  runs = std::clamp(runs, 1, 1000);
  double total = 0;
  for (int run = 0; run < runs; ++run) {
    auto rt = std::make_unique<engine::Runtime>();
    bench::SetUpBreak(*rt);
    double start = emscripten_get_now();
    for (int i = 0; i < bench::kBreakSteps; ++i) rt->Tick(engine::Runtime::kFixedDeltaTime);
    total += emscripten_get_now() - start;
  }
  double perBreak = total / runs;
  printf("carrom_bench_break: %d breaks of %d steps, %.3f ms each\n", runs, bench::kBreakSteps, perBreak);
  return perBreak;
}
