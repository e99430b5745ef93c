#pragma once
// The foul and queen rules of a carrom match, shared by every match controller: a controller derives from
// MatchRules, keeps the board list and the shot's pocketed list here, and carries out the effects the rules ask
// for (show a foul, credit or return a piece, take the queen off for cover, ...) in its own way, locally or over
// the network. The rules only decide; they never touch the board themselves.
//
// A shot ends with one JudgeRound(delay): the pockets have filled `goaledColors` through GoaledColor(); the
// judgement credits, returns or penalises, settles the queen, lets the shooter shoot again or passes the turn,
// and tests for a winner. After each judgement, for each colour, the score of its player plus its pieces on the
// board equals the pieces of one colour in the layout. Main thread only.
#include <string>
#include <vector>

#include "game/board/goaled_puck.h"
#include "game/board/puck.h"
#include "game/board/puck_color.h"
#include "game/match/foul.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

class MatchRules {
 public:
  static constexpr const char* kStrikerFoul = "You cannot put the Striker";
  static constexpr const char* kOpponentLastPuckFoul =
      "Putting opponent's last puck when\n Red is not recovered is Foul";
  static constexpr const char* kOwnLastPuckFoul = "First Put Red Puck";
  static constexpr const char* kRedRecovered = "Red recovered";
  static constexpr const char* kRedNotRecovered = "Red not recovered";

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
  // Judges the pocketed list against the board as it was when the shot began; writes the foul detail text.
  Foul IsFoul();
  // The shooter's pending queen comes back onto the board.
  void RespawnQueen();
  void SetWinScore(int score) { winscore = score; }
  // The winning score of a layout of `slots` piece positions: the queen and equal numbers of both colours.
  static int WinScoreOfLayout(int slots) { return (slots - 1) / 2; }
  // Tests the scores against `winscore` and ends the match when someone has won; true then.
  bool IsGameOver();
  // The rule-applying body of RoundComplete. `delay` is how long a turn that pocketed nothing waits before it
  // passes: 2 after a settled shot, 0 after a time-out.
  void JudgeRound(float delay);

  // The board's pieces of one colour (live entries only).
  int CountOnBoard(PuckColor::Color color) const;

 protected:
  virtual ~MatchRules() = default;

  // The shooter: the player whose turn it is. A player's colour is WHITE or BLACK.
  virtual PuckColor::Color ShooterColor() const = 0;
  virtual int& ShooterScore() = 0;
  virtual int& OtherScore() = 0;
  virtual bool& ShooterPutQueen() = 0;
  PuckColor::Color OtherColor() const;

  // Effects. Scores have already been changed when a hook that shows one runs.
  virtual void ShowFoul() = 0;
  virtual void ReturnToCentre(engine::Object* piece) = 0;
  // Credits a pocketed piece to the shooter or to the other player: it leaves the board list.
  virtual void CreditPiece(engine::Object* piece, bool toShooter) = 0;
  virtual void TakeQueenForCover(engine::Object* queen) = 0;
  // The shooter lost a point: a new piece of the shooter's colour comes onto the board.
  virtual void AddPenaltyPiece() = 0;
  // A new queen comes onto the board and the shooter's side shows kRedNotRecovered.
  virtual void PutQueenBack() = 0;
  // The shooter covered the queen: the shooter's side shows kRedRecovered.
  virtual void ShowQueenCovered() = 0;
  virtual void CentreShooterHandle() = 0;
  virtual void ShootAgain() = 0;
  virtual void PassTurn(float delay) = 0;
  // The two players in the order a tie is broken (the first one tested wins), and the end of the match.
  virtual int ContenderScore(int contender) const = 0;
  virtual void EndMatch(int winner) = 0;

 private:
  void SetFoulDetail(const char* text);
  void ApplyFoul(const Foul& foul);
  void ApplyPocketed();
  void ApplyNothingPocketed(float delay);
};

}  // namespace game
