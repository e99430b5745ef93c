#pragma once
// The online driver of the OnlineMatch scene, on both devices of a room. Over the shared match core it keeps the
// local player's and the opponent's colours and scores, runs the turn cycle of the room and carries each verdict
// out as remote calls on the scene's match view (view id 1): the device of the player on turn owns the pieces,
// records what drops, judges the shot with the match core and sends every effect to both devices, whose handlers
// write the board and the HUD. Scores travel as absolute values. The room's master lays out the board, draws who
// begins (the beginner plays White) and hands the turn and the pieces on ("HandleOwnerShip", "PlayerTurn").
// The left side of the HUD is always the local player.
//
// A call or an argument the protocol does not allow from its sender (a "PlayerTurn" not from the master, a
// score for a player not on turn, a "GameOver" from the watcher) is logged and ignored. The watching device
// also follows the other player's turn (ShotReferee) and re-runs the judge on the shot its calls describe
// (VerdictCheck): a call that no honest device makes at that point (a second shot, a score that jumps, a win no
// verdict gave) is a dispute, which ends the match at once in this player's favour, as if the other player had
// left; the "dispute" player property tells the other device.
#include <string>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "game/modes/online/online_board.h"
#include "game/match/match_controller.h"
#include "game/modes/online/effect_calls.h"
#include "game/modes/online/online_hud.h"
#include "game/modes/online/shot_referee.h"
#include "game/modes/online/verdict_check.h"
#include "net/client/turn_timer.h"

namespace net {
class NetworkView;
class RoomClient;
}  // namespace net

namespace game {

class CarromGameManager : public MatchController, public OnlineBoard, public net::TurnListener {
 public:
  CARROM_COMPONENT("CarromGameManager")

  static CarromGameManager* Instance;
  static constexpr const char* kWaitingText = "Please wait...Waiting for opponent";

  OnlineHud online;
  // The gem effect of a side that covers the queen: a sparkle and a gem at the side's gem target, shown a moment.
  engine::Template gemParticleObject, gem;
  static constexpr float kGemShownSeconds = 1.5f;

  // Room players by actor number; playingPlayer is kept on both devices (the master's decides).
  int32_t player = 0;
  int32_t opponentPlayer = 0;
  int32_t playingPlayer = 0;
  bool isPlayerStriked = true;
  bool timesup = false;
  PuckColor::Color playerColor = PuckColor::WHITE;
  PuckColor::Color opponentColor = PuckColor::BLACK;
  int playerScore = 0;
  int opponentScore = 0;
  bool playerPutQueen = false;
  bool opponentPutQueen = false;  // as the other player's verdicts told this device
  bool IsGameStarted = false;
  bool deductedCoins = false;
  int wonCoins = 0;
  bool IsPlayerWon = false;
  float OPPONENT_WAITING_TIME = 5;
  // The turn clock both devices read alike (the room's turn and its start on the server clock); from the begin
  // to game over. The loader of the side on turn shows the time left on both devices.
  float TURN_DELAY = 30;
  net::TurnTimer* turnManager = nullptr;

  // Matchmaking.
  void OpponentJoined();
  void StartGame(int32_t newPlayer);
  void GameOver(int32_t winner);

  // The turn cycle.
  void BeginGame(int32_t first);
  void PlayerTurn();
  void RoundBegin();
  void RoundComplete(float delay);
  void NextPlayerTurn();
  void HandleOwnerShip();
  void ChangeOwnerShip(int32_t newPlayer);
  void SynchPucks();  // the correction, recorded for the report
  void UpdateLoader(int32_t actor);
  void FinishTurn();
  void AddTunrManager();
  void OnTurnTimeEnds(int turn) override;

  // HUD.
  void ShowPlayerPuck(const std::string& message);
  void WaitingForOpponent();
  void HideWaitingMessage();
  void BeginNewRound() { HideWaitingMessage(); }
  void DeductBetCoins();
  void ReturnStake();  // the stake taken at the begin, once; nothing when none was taken
  void RewardPlayer(int coins);
  void GoBackToMenu() override;
  void PlayOffline();

  // Chat, the give-up dialog, results and sharing (carrom_game_manager_hud.cpp).
  bool showCustomMessages = false;  // scene value: free text also in random-opponent matches
  void OpenChatWindow();
  void CloseChatWindow();
  void sendChatMessage();
  void sendChatMessage(const std::string& caption);
  bool IsChatPannelOpen() const;
  void OnQuitClicked() override { ShowQuitDialog(); }
  void ShowQuitDialog();
  void QuitGame();
  void HideQuitDialog() { OnCancelQuitClicked(); }
  void CurtainClosed() override;
  void showCoinRewardPanel(int coins, int xp);
  void showDoubledCoins(int xp);
  // The double-coins offer is made again only when the day of the month differs from the stored one by two or
  // more (compared as numbers, across month ends too).
  static bool DoubleCoinsDayRule(int storedDay, int today);
  void OnDoubleCoinsClicked();
  void OnCloseRewardedPanel();
  void ShareScore() override;
  void ShareMatchCode();
  void ShareMatchCodeFacebook();

  // Pictures (carrom_game_manager_pictures.cpp): the avatar sprites a "pic" of "Empty:N" picks from.
  std::vector<std::string> avatars;
  void SetPlayerImage();
  void SetOpponentImage();
  void setProfilePicture(int32_t actor, engine::Image* image);
  void loadFacebookProfile(const std::string& id, engine::Image* image);

  int roundsCompleted() const { return roundsCompleted_; }
  const ShotReferee& referee() const { return referee_; }
  // The other player's shots after which this device's own simulation pocketed other pieces than the shooter
  // claimed (counted, not disputed: honest boards may part in a close shot).
  int sightDisagreements() const { return sightDisagreements_; }
  // The disputes the other device reported of this one (its "dispute" player property).
  int DisputesOfOpponent() const;
  bool IsMyTurn() const { return playingPlayer != 0 && playingPlayer == player; }
  net::NetworkView* view() const { return view_; }
  engine::Object* ownStriker() const { return OwnStriker(); }
  StrikerMover* ownMover() const { return OwnMover(); }

  // BoardController.
  void ShotReleased(engine::Object& striker) override;
  void Pocketed(engine::Object* object, PuckColor::Color color) override;
  void StrikerHome(engine::Object& striker) override;
  bool MayPull(const engine::Object& striker) const override {
    return !IsChatPannelOpen() && MatchController::MayPull(striker);
  }
  void ShotSettled(float delay) override { RoundComplete(delay); }
  // OnlineBoard.
  bool AddPuck(const Puck& puck) override;
  bool StrikerCreated(engine::Object& striker, net::NetworkView& view, bool bottom) override;
  bool PeerShotStarts(int32_t shooter) override;
  bool PeerShootsAgain() override;
  bool PeerTurnPasses() override;
  bool PeerMovesPieces(const char* call) override;
  bool PeerStrikerMayRest() override;
  void EffectReceived(const EffectCall& call, int32_t sender) override;
  void BeginWaitForOpponent() override;
  void CorrectionReceived() override { RecordBoard(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Publish(nlohmann::json& fields) const override;

 protected:
  Side ShootingSide() const override { return playingPlayer == MasterActor() ? Side::Bottom : Side::Top; }

  // MatchEffects: the shooter sends each effect as its remote call.
  void ShowFoul(const char* detail) override;
  void ReturnToCentre(engine::Object& piece) override;
  void CreditPiece(engine::Object& piece, Player to, int score) override;
  void TakeQueenForCover(engine::Object& queen) override;
  void AddPenaltyPiece(int shooterScore) override;
  void RespawnQueen(const char* text) override;
  void ShowQueenCovered(const char* text) override;
  void ShootAgain() override;
  void PassTurn(float delay) override { Invoke("NextPlayerTurn", delay); }
  void EndMatch(Player winner) override;
  engine::Object* CreatePiece(PuckColor::Color color, engine::Vec3 at) override;

 private:
  net::RoomClient& client() const;
  int32_t MasterActor() const;
  bool IsMaster() const { return player != 0 && player == MasterActor(); }
  int32_t Other(int32_t actor) const { return actor == player ? opponentPlayer : player; }
  bool IsLocal(int32_t actor) const { return actor == player; }
  engine::Object* OwnStriker() const { return IsMaster() ? playerStriker : opponentStriker; }
  StrikerMover* OwnMover() const { return IsMaster() ? downStrikerMover : upStrikerMover; }
  engine::Vec3 OwnHome() const;
  engine::Vec3 OwnRest() const;
  void StrikerRpc(const char* method, engine::Vec3 point);
  void CreateOwnStriker();
  void LayOutPucks();
  CallContext ContextOf(const engine::Object* piece) const;
  void SendEffect(const Effect& effect, const engine::Object* piece = nullptr);
  void Destroy(engine::Object& piece);
  void SendCorrection();  // "SyncPuck" of every live piece to the other device
  void BeginTimerTurn();
  void ShowTurnTimeLeft();
  static engine::Vec3 CorrectedPlace(const engine::Object& piece);

  // Remote-call handlers and their checks (carrom_game_manager_calls.cpp).
  void RegisterCalls();
  bool Allowed(bool ok, const char* call) const;
  int32_t Sender() const;
  bool SenderMay(const EffectCall& call, int32_t sender) const;
  // The state the other player's judgement begins from, as its verdict check reads it.
  ShotRecord OpponentShotRecord() const;
  bool OpponentVerdictEnds(Effect::Kind ending);
  // What this device saw pocketed in the other player's shot, against what its calls claim.
  void CompareSight();
  void ApplyCall(const EffectCall& call);
  bool& PutQueen(int32_t actor) { return IsLocal(actor) ? playerPutQueen : opponentPutQueen; }
  void AnimateGem(int32_t playerId);
  engine::Routine RemoveLater(std::vector<engine::ObjectRef> copies);
  void ShowMessage(const std::string& message, int32_t senderID);
  void Share(const std::string& text);
  void SetScore(int32_t actor, int score);
  std::string NameOf(int32_t actor) const;

  // Asks the referee whether the other player's call may come now (never once the match is over); a refused
  // one ends the match (above).
  template <class Ask>
  bool Checked(Ask ask);
  bool FromOpponent() const { return Sender() != player; }

  net::NetworkView* view_ = nullptr;
  ShotReferee referee_;
  VerdictCheck verdictCheck_;
  std::vector<PuckColor::Color> seenPocketed_;  // in the other player's shot, by this device's own simulation
  int sightDisagreements_ = 0;
  bool sightPending_ = false;  // the other player's judgement under way has not been compared yet
  bool stakeHeld_ = false;  // the stake was taken from the balance and not given back
  bool myShot_ = false;  // this device's player shot and its shot is not judged yet
  int roundsCompleted_ = 0;
  int loaderTurn_ = 0;  // the timer's turn when the current loader took over: it runs from the next one
  int askedTurn_ = 0;  // the last turn this device asked the room's clock to begin
  // Per judged shot of either player: the live pieces' places when the correction went out (shooter) or came in
  // (watcher), so both devices' reports can be compared shot by shot.
  std::vector<std::vector<float>> shotBoards_;
  void RecordBoard();
};

}  // namespace game
