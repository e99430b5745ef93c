#pragma once
// The pass-and-play driver of the OfflineMatch scene: two players on one device, player 1 (White) at the bottom
// and player 2 (Black) at the top; player 1 begins. Over the shared match core it keeps the two players, runs
// the turn cycle, judges each shot and carries the verdict out at once on this device, and ends the match when
// a player reaches the winning score. The board's components reach it as their BoardController; the scene
// reaches it through `Instance`.
//
// Turn cycle: PlayerTurn() enables the playing side's slider, glides its striker in and starts the turn clock;
// the striker's arrival sets the turn flag; the release clears it and stops the clock; pockets record what
// drops; when everything has stopped the watcher reports ShotSettled(2) and RoundComplete(2) judges. A turn
// clock that runs out first calls RoundComplete(0). The verdict lets the shooter shoot again or passes the turn
// by the delayed call "NextPlayerTurn". The quit dialog pauses the play. Game over is final: the loaders stop and no turn begins; only the home
// and share buttons lead on.
#include "game/match/match_controller.h"
#include "game/match/offline_player.h"

namespace game {

class OfflineGameManager : public MatchController {
 public:
  CARROM_COMPONENT("OfflineGameManager")

  static constexpr const char* kPlayer1Name = "Player 1";
  static constexpr const char* kPlayer2Name = "Player 2";

  // The live controller; nullptr when the scene has none.
  static OfflineGameManager* Instance;

  // The names the HUD and the result show; set in the scene.
  std::string player1Name = kPlayer1Name;
  std::string player2Name = kPlayer2Name;
  // This match is a rematch with the players' sides swapped (the scene took it from LevelManager).
  bool sidesSwapped = false;
  OfflinePlayer player{PuckColor::WHITE};
  OfflinePlayer opponentPlayer{PuckColor::BLACK};
  OfflinePlayer* playingPlayer = &player;  // always one of the two
  Side playingSide = Side::Bottom;         // where the playing player sits: Bottom for player 1

  void StartGame();
  void RoundComplete(float delay);

  // The turn cycle.
  void PlayerTurn();
  void NextPlayerTurn();
  void RoundBegin();
  void GameOver(OfflinePlayer& winner);
  // The game-over panel's REMATCH: the same players in a new match of this scene at once, their sides swapped,
  // with no advert in between.
  void Rematch();

  int roundsCompleted() const { return roundsCompleted_; }
  bool IsPlayer1Turn() const { return playingPlayer == &player; }

  void ShotSettled(float delay) override { RoundComplete(delay); }

  void Awake() override;
  void Start() override { StartGame(); }
  void Update() override;
  void OnDestroy() override;
  void Publish(nlohmann::json& fields) const override;

 protected:
  Side ShootingSide() const override { return playingSide; }
  // Both players sit at this device: the play and the turn clock stand still while the quit dialog is open.
  void QuitDialogShown(bool shown) override;

  // MatchEffects: the players' state, then the shared board and HUD work.
  void ShowFoul(const char* detail) override;
  void CreditPiece(engine::Object& piece, Player to, int score) override;
  void TakeQueenForCover(engine::Object& queen) override;
  void AddPenaltyPiece(int shooterScore) override;
  void RespawnQueen(const char* text) override;
  void ShowQueenCovered(const char* text) override;
  void ShootAgain() override;
  void PassTurn(float delay) override { Invoke("NextPlayerTurn", delay); }
  void EndMatch(Player winner) override { GameOver(winner == Player::Shooter ? *playingPlayer : OtherPlayer()); }

 private:
  OfflinePlayer& OtherPlayer() { return IsPlayer1Turn() ? opponentPlayer : player; }
  bool IsPlayer1(const OfflinePlayer& p) const { return &p == &player; }
  std::string NameOf(const OfflinePlayer& p) const;

  int roundsCompleted_ = 0;
};

}  // namespace game
