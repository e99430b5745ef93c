// Plays whole pass-and-play matches with the test match driver and writes each one's final state report, so two
// builds can be compared report for report: match_reports OUT_DIR [COUNT]. Seeds run from 1; files are
// match-<seed>.json.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/harness/report.h"
#include "game/match/match_driver.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: match_reports OUT_DIR [COUNT]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const int count = argc > 2 ? std::atoi(argv[2]) : 20;
  std::filesystem::create_directories(out);
  engine::PreferenceStore::Install(engine::PreferenceStore::InMemory());
  for (int seed = 1; seed <= count; ++seed) {
    game::MatchDriver driver(static_cast<uint32_t>(seed), 4 * engine::Runtime::kFixedDeltaTime);
    driver.PlayToGameOver(3600);
    const std::string path = (out / ("match-" + std::to_string(seed) + ".json")).string();
    if (!engine::WriteReport(driver.rt, path)) return 1;
  }
  engine::PreferenceStore::Install(std::nullopt);
  return 0;
}
