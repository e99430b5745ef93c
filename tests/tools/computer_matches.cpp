// Plays whole headless matches of "Play vs computer" between two levels and prints each match and the totals:
// computer_matches LEVEL_A LEVEL_B COUNT [FIRST_SEED]. Levels are easy, medium, hard, random (the random
// shooter) or club (the club player's script). Level A plays the top side in even seeds and the bottom side
// (player 1, who begins) in odd ones. Each match line: seed, A's side, the winner, the scores, A's and B's shots
// and fouls, the game time. The totals add each side's own pieces pocketed per turn (a turn: one player's shots
// in a row; a foul's pieces do not count).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/store/preference_store.h"
#include "game/modes/computer_match.h"
#include "game/modes/computer/shot_table.h"

namespace {

std::optional<game::ComputerLevel::Id> LevelNamed(const char* name) {
  using Id = game::ComputerLevel::Id;
  for (Id id : {Id::Easy, Id::Medium, Id::Hard, Id::Random, Id::Club})
    if (strcasecmp(game::ComputerLevel::Of(id).name.data(), name) == 0) return id;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  auto a = argc > 3 ? LevelNamed(argv[1]) : std::nullopt;
  auto b = argc > 3 ? LevelNamed(argv[2]) : std::nullopt;
  if (!a || !b) {
    std::fprintf(stderr, "usage: computer_matches LEVEL_A LEVEL_B COUNT [FIRST_SEED]  (easy|medium|hard|random|club)\n");
    return 2;
  }
  const int count = std::atoi(argv[3]);
  const int first = argc > 4 ? std::atoi(argv[4]) : 1;
  engine::PreferenceStore::Install(engine::PreferenceStore::InMemory());
  int winsA = 0, over = 0, shots[2] = {0, 0}, fouls[2] = {0, 0}, turns[2] = {0, 0}, pieces[2] = {0, 0};
  // A's fouls by what its table said of the shot it meant; and how often the table foretold the board.
  int kinds[5] = {};  // a's shots by kind: direct, bank, kick, combination, touch
  int foulsMeantClean = 0, foulsMeantFoul = 0, strikerFouls = 0, foretold = 0, checked = 0;
  game::ShotTable table;
  const auto started = std::chrono::steady_clock::now();
  for (int seed = first; seed < first + count; ++seed) {
    const bool aTop = seed % 2 == 0;
    game::ComputerMatchRun run(aTop ? *a : *b, aTop ? *b : *a, static_cast<uint32_t>(seed));
    const bool ended = run.PlayToGameOver(3600);
    over += ended;
    const game::OfflinePlayer& top = run.manager->opponentPlayer;
    const game::OfflinePlayer& bottom = run.manager->player;
    const game::OfflinePlayer& pa = aTop ? top : bottom;
    const game::OfflinePlayer& pb = aTop ? bottom : top;
    const size_t shotsA = (aTop ? run.Top() : run.Bottom()).played().size();
    const size_t shotsB = (aTop ? run.Bottom() : run.Top()).played().size();
    const bool aWon = ended && pa.score >= run.manager->winscore;
    winsA += aWon;
    shots[0] += static_cast<int>(shotsA);
    shots[1] += static_cast<int>(shotsB);
    fouls[0] += pa.fouls;
    fouls[1] += pb.fouls;
    const game::MatchController::Side sideA = aTop ? game::MatchController::Side::Top : game::MatchController::Side::Bottom;
    std::optional<game::MatchController::Side> previous;
    for (const auto& r : run.results) {
      if (!r.shot) continue;
      const int who = r.shot->side == sideA ? 0 : 1;
      turns[who] += previous != r.shot->side;
      previous = r.shot->side;
      const auto own = r.shot->side == game::MatchController::Side::Bottom ? game::PuckColor::WHITE : game::PuckColor::BLACK;
      if (!r.foul) pieces[who] += static_cast<int>(std::count(r.pocketed.begin(), r.pocketed.end(), own));
      if (who != 0) continue;
      ++kinds[static_cast<int>(r.shot->kind)];
      if (r.foul) {
        ++(r.shot->meantFoul ? foulsMeantFoul : foulsMeantClean);
        strikerFouls += std::count(r.pocketed.begin(), r.pocketed.end(), game::PuckColor::STRIKER_COLOR) > 0;
      }
      ++checked;
      foretold += table.Play(r.shot->board, r.shot->shot).pocketed == r.pocketed;
    }
    std::printf("seed %d a=%s winner=%s score %d-%d shots %zu/%zu fouls %d/%d time %.0f s\n", seed,
                aTop ? "top" : "bottom", !ended ? "none" : aWon ? "a" : "b", pa.score, pb.score, shotsA, shotsB,
                pa.fouls, pb.fouls, run.rt.Time());
    std::fflush(stdout);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("total %s vs %s: %d matches, %d over, a won %d (%.1f%%), fouls per shot a %.4f (%d/%d) b %.4f (%d/%d), "
              "%.1f s\n",
              game::ComputerLevel::Of(*a).name.data(), game::ComputerLevel::Of(*b).name.data(), count, over, winsA,
              100.0 * winsA / count, shots[0] ? double(fouls[0]) / shots[0] : 0.0, fouls[0], shots[0],
              shots[1] ? double(fouls[1]) / shots[1] : 0.0, fouls[1], shots[1], seconds);
  std::printf("pieces per turn a %.2f (%d/%d) b %.2f (%d/%d)\n", turns[0] ? double(pieces[0]) / turns[0] : 0.0,
              pieces[0], turns[0], turns[1] ? double(pieces[1]) / turns[1] : 0.0, pieces[1], turns[1]);
  std::printf("a's shots: %d straight or cut, %d banks, %d kicks, %d combinations, %d touches\n", kinds[0], kinds[1],
              kinds[2], kinds[3], kinds[4]);
  std::printf("a's fouls: %d with a clean shot meant, %d with none found; %d of them the striker pocketed, the rest "
              "by the queen's rules; the table foretold the pocketed list of %d of a's %d shots (%.1f%%)\n",
              foulsMeantClean, foulsMeantFoul, strikerFouls, foretold, checked, checked ? 100.0 * foretold / checked : 0.0);
  engine::PreferenceStore::Install(std::nullopt);
  return over == count ? 0 : 1;
}
