#pragma once
// The pass-and-play match controller of the OfflineMatch scene: lays out the board when the scene starts, keeps
// the board list `pucks` and the shot's pocketed list `goaledColors`, and runs the turn cycle of two players on
// one device (player 1 at the bottom begins). The board's components reach it through `Instance`.
//
// Turn cycle: PlayerTurn() enables the playing side's slider and glides its striker in; the striker's watcher
// sets `isPlayerTurn` when it arrives; the release clears it and calls FinishTurn(); pockets call GoaledColor();
// when everything has stopped the watcher calls RoundComplete(delay). RoundComplete judges nothing here: it
// passes the turn by the delayed call "NextPlayerTurn" after `delay` seconds. The rules replace that judgement.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "game/board/board_controller.h"
#include "game/board/carrom_coin.h"
#include "game/board/goaled_puck.h"
#include "game/board/puck.h"

namespace engine {
class Object;
class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class StrikerMover;
class OfflineStrikerAnimator;

class OfflineGameManager : public BoardController {
 public:
  CARROM_COMPONENT("OfflineGameManager")

  // The live controller; nullptr when the scene has none.
  static OfflineGameManager* Instance;

  enum class Side { Bottom, Top };

  // Set in the scene.
  std::vector<CarromCoin*> puckPositions;
  engine::Object* playerStriker = nullptr;    // bottom, player 1
  engine::Object* opponentStriker = nullptr;  // top, player 2
  engine::Color enabledColor = engine::Color::White();
  engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  // Clear in a scene that uses the controller only for its turn flag (the challenge): it then never starts.
  bool startsMatch = true;

  // Taken from the scene objects "strikerMoverDown" / "strikerMoverUp" on creation.
  StrikerMover* downStrikerMover = nullptr;
  StrikerMover* upStrikerMover = nullptr;
  // Filled by the layout.
  OfflineStrikerAnimator* playerStrikerAnimator = nullptr;
  OfflineStrikerAnimator* opponentStrikerAnimator = nullptr;

  std::vector<Puck> pucks;
  std::vector<GoaledPuck> goaledColors;
  bool isPlayerTurn = true;  // the striker may be placed, aimed and shot now
  bool timesUp = false;      // the turn clock is stopped for this turn
  double startTime = 0;      // game time the turn began, whole seconds
  Side playingSide = Side::Bottom;

  // Layout, once at the start of the match.
  void StartGame();
  void InstantiatePucks();
  void InstantiateOpponetStriker();

  // What the board calls.
  void GoaledColor(const GoaledPuck& puck);
  void FinishTurn();
  void RoundComplete(float delay);

  // The rule-free turn cycle.
  void PlayerTurn();
  void NextPlayerTurn();
  void RoundBegin();

  bool started() const { return started_; }
  int roundsCompleted() const { return roundsCompleted_; }

  // BoardController.
  bool InCharge() const override { return started_; }
  bool MayPlaceStriker(const engine::CircleCollider2D* strikerCollider) const override;
  void Pocketed(engine::Object* object, PuckColor::Color color) override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  StrikerMover* MoverOf(Side side) const { return side == Side::Bottom ? downStrikerMover : upStrikerMover; }
  OfflineStrikerAnimator* AnimatorOf(Side side) const {
    return side == Side::Bottom ? playerStrikerAnimator : opponentStrikerAnimator;
  }
  void SetSliderEnabled(Side side, bool enabled);
  void PrepareStriker(engine::Object* striker, StrikerMover* mover, OfflineStrikerAnimator*& animator);

  bool started_ = false;
  int strikerIndex_ = 0;
  int roundsCompleted_ = 0;
};

}  // namespace game
