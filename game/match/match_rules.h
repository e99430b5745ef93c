#pragma once
// The rule state of a match on this device: the board list, the shot's pocketed list, the queen's cover and the
// winning score; and the one shared step that judges a shot and applies its verdict. The rules themselves are
// the pure Judge (judge.h); a mode records the shot with its own scores and carries the effects out through
// MatchEffects, locally or over the network. Main thread only.
#include <vector>

#include "game/board/goaled_puck.h"
#include "game/board/puck.h"
#include "game/board/puck_color.h"
#include "game/match/judge.h"
#include "game/match/match_effects.h"

namespace engine {
class Text;
}

namespace game {

class MatchRules : public FoulTexts {
 public:
  // Board list: one entry per piece on the board, queen included. An entry counts while its piece exists.
  std::vector<Puck> pucks;
  // The objects pocketed during the current shot, in pocketing order; emptied by the judgement.
  std::vector<GoaledPuck> goaledColors;
  bool queenAcquired = false;  // the queen has been covered; never reset during a match
  int winscore = 0;
  engine::Text* foulDetail = nullptr;  // the foul panel's text, set in the scene; may be absent

  void GoaledColor(const GoaledPuck& puck) { goaledColors.push_back(puck); }
  bool HasStrikedAnyPucksToHole() const { return !goaledColors.empty(); }
  bool IsQueenGoaled() const;
  // A queen pocketed in the shot under judgement still counts as present.
  bool IsQueenPresent() const;
  void SetWinScore(int score) { winscore = score; }
  // The winning score of a layout of `slots` piece positions: the queen and equal numbers of both colours.
  static int WinScoreOfLayout(int slots) { return (slots - 1) / 2; }
  // The board's pieces of one colour (live entries only).
  int CountOnBoard(PuckColor::Color color) const;

  // The board's part of the shot's record: the pocketed list, the counts, the queen, the winning score. The
  // mode adds the scores, the shooter's waiting queen, the tie order and the quiet delay.
  ShotRecord RecordShot(PuckColor::Color shooter) const;
  // Judges the shot and applies the verdict: the foul panel's text, then every effect in order.
  Verdict JudgeRound(const ShotRecord& shot, MatchEffects& effects);
};

}  // namespace game
