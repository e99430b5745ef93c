#pragma once
// The pass-and-play match controller of the OfflineMatch scene: two players on one device, player 1 (White) at
// the bottom and player 2 (Black) at the top; player 1 begins. It lays out the board when the scene starts, runs
// the turn cycle and the turn timer, has every shot judged by MatchRules and carries the verdict out on this
// device (pieces flying to the score icons, penalty pieces, the queen slot, the HUD), and ends the match when a
// player reaches the winning score. The board's components reach it through `Instance`.
//
// Turn cycle: PlayerTurn() enables the playing side's slider, glides its striker in and starts the turn clock;
// the striker's watcher sets `isPlayerTurn` when it arrives; the release clears it and calls FinishTurn(); pockets
// call GoaledColor(); when everything has stopped the watcher calls RoundComplete(2). A turn clock that runs out
// first calls RoundComplete(0). The judgement lets the shooter shoot again or passes the turn by the delayed call
// "NextPlayerTurn". Game over is final: the loaders stop and no turn begins; only the home and share buttons
// lead on.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/template.h"
#include "engine/render/color.h"
#include "game/board/board_controller.h"
#include "game/board/carrom_coin.h"
#include "game/match/match_hud.h"
#include "game/match/match_rules.h"
#include "game/match/offline_player.h"

namespace engine {
class Object;
class CircleCollider2D;
class Image;
}  // namespace engine

namespace game {

class StrikerMover;
class OfflineStrikerAnimator;

class OfflineGameManager : public BoardController, public MatchRules {
 public:
  CARROM_COMPONENT("OfflineGameManager")

  // The live controller; nullptr when the scene has none.
  static OfflineGameManager* Instance;

  enum class Side { Bottom, Top };

  static constexpr const char* kShareText = "I'm playing Tivoly.\nDownload today and join me!\n";

  // Set in the scene.
  std::vector<CarromCoin*> puckPositions;
  engine::Object* playerStriker = nullptr;    // bottom, player 1
  engine::Object* opponentStriker = nullptr;  // top, player 2
  engine::Color enabledColor = engine::Color::White();
  engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  engine::Template whitePuck, blackPuck, redPuck;  // pieces put onto the board at run time
  engine::Template redPuckOffline;                 // the queen copy that waits in a queen slot
  MatchHud hud;
  std::string shareUrl;  // the game's share link, appended to the share text
  // Clear in a scene that uses the controller only for its turn flag (the challenge): it then never starts.
  bool startsMatch = true;

  // Taken from the scene objects "strikerMoverDown" / "strikerMoverUp" on creation.
  StrikerMover* downStrikerMover = nullptr;
  StrikerMover* upStrikerMover = nullptr;
  // Filled by the layout.
  OfflineStrikerAnimator* playerStrikerAnimator = nullptr;
  OfflineStrikerAnimator* opponentStrikerAnimator = nullptr;

  OfflinePlayer player{PuckColor::WHITE};
  OfflinePlayer opponentPlayer{PuckColor::BLACK};
  OfflinePlayer* playingPlayer = &player;  // always one of the two
  Side playingSide = Side::Bottom;         // where the playing player sits: Bottom for player 1
  bool isPlayerTurn = true;                // the striker may be placed, aimed and shot now
  bool timesUp = false;                    // the turn clock is stopped for this turn
  double startTime = 0;                    // game time the turn began, whole seconds
  float fillAmount = 1;                    // share of the turn time left
  engine::Image* currentLoader = nullptr;  // the playing side's loader; none once the match is over
  bool isGameOver = false;
  engine::ObjectRef queenPuck;  // the queen copy in a queen slot while it waits for cover

  // Layout, once at the start of the match.
  void StartGame();
  void InstantiatePucks();
  void InstantiateOpponetStriker();

  // What the board calls.
  void FinishTurn();
  void RoundComplete(float delay);
  void CurtainClosed();

  // The turn cycle.
  void PlayerTurn();
  void NextPlayerTurn();
  void RoundBegin();
  void GameOver(OfflinePlayer& winner);

  // Display operations of the verdict.
  void PlayerScoredPoint(const OfflinePlayer& scorer, int score);
  void OpponentScoredPoint(const OfflinePlayer& scorer, int score);
  void PlayerLostPoint(const OfflinePlayer& loser, int score);
  void ShowFoulMessage();
  void DestroyPuck(engine::Object* piece);
  void MoveStrikerHandlerToCenter();

  // Buttons.
  void OnQuitClicked();
  void OnCancelQuitClicked();
  void LeaveAndGoHome();
  void GoBackToMenu();
  void ShareScore();

  bool started() const { return started_; }
  int roundsCompleted() const { return roundsCompleted_; }
  bool IsPlayer1Turn() const { return playingPlayer == &player; }

  // BoardController.
  bool InCharge() const override { return started_; }
  bool MayPlaceStriker(const engine::CircleCollider2D* strikerCollider) const override;
  void Pocketed(engine::Object* object, PuckColor::Color color) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Publish(nlohmann::json& fields) const override;

 protected:
  // MatchRules.
  PuckColor::Color ShooterColor() const override { return playingPlayer->color; }
  int& ShooterScore() override { return playingPlayer->score; }
  int& OtherScore() override { return OtherPlayer().score; }
  bool& ShooterPutQueen() override { return playingPlayer->playerPutQueen; }
  void ShowFoul() override { ShowFoulMessage(); }
  void ReturnToCentre(engine::Object* piece) override;
  void CreditPiece(engine::Object* piece, bool toShooter) override;
  void TakeQueenForCover(engine::Object* queen) override { DestroyPuck(queen); }
  void AddPenaltyPiece() override;
  void PutQueenBack() override;
  void ShowQueenCovered() override;
  void CentreShooterHandle() override { MoveStrikerHandlerToCenter(); }
  void ShootAgain() override;
  void PassTurn(float delay) override { Invoke("NextPlayerTurn", delay); }
  int ContenderScore(int contender) const override { return contender == 0 ? player.score : opponentPlayer.score; }
  void EndMatch(int winner) override { GameOver(winner == 0 ? player : opponentPlayer); }

 private:
  OfflinePlayer& OtherPlayer() { return IsPlayer1Turn() ? opponentPlayer : player; }
  bool IsPlayer1(const OfflinePlayer& p) const { return &p == &player; }
  StrikerMover* PlayingMover() const { return IsPlayer1Turn() ? downStrikerMover : upStrikerMover; }
  OfflineStrikerAnimator* PlayingAnimator() const {
    return IsPlayer1Turn() ? playerStrikerAnimator : opponentStrikerAnimator;
  }
  engine::Image* LoaderOf(const OfflinePlayer& p) const { return IsPlayer1(p) ? hud.playerLoader : hud.opponentLoader; }
  void SetSliderEnabled(StrikerMover* mover, bool enabled);
  void PrepareStriker(engine::Object* striker, StrikerMover* mover, OfflineStrikerAnimator*& animator);
  void BeginMatch();
  void ShowScore(const OfflinePlayer& p, int score);
  void ShowQueenMessage(const char* text);
  // A new piece at the playing side's slider handle, sent to the board centre and entered in the board list.
  void PutPieceOnBoard(const engine::Template& piece);
  engine::Vec3 BoardPointOf(const engine::Object* hudElement) const;
  void TickTurnTimer();

  bool started_ = false;
  int strikerIndex_ = 0;
  int roundsCompleted_ = 0;
};

}  // namespace game
