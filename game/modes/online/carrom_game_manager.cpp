#include "game/modes/online/carrom_game_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/published_fields.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board/carrom_coin.h"
#include "game/board/offline_striker_animator.h"
#include "game/board/puck_animator.h"
#include "game/board/striker_aim.h"
#include "game/board/striker_mover.h"
#include "game/profile/audio_manager.h"
#include "game/profile/leader_board_manager.h"
#include "game/profile/level_manager.h"
#include "game/profile/profile_keys.h"
#include "net/client/network_system.h"
#include "net/client/network_view.h"

namespace game {

CarromGameManager* CarromGameManager::Instance = nullptr;

namespace {

// Silent when there is no AudioManager, as in a match scene started on its own.
void PlaySound(std::string_view id) {
  if (AudioManager* audio = AudioManager::getInstance()) audio->PlaySound(id);
}
void StopSound(std::string_view id) {
  if (AudioManager* audio = AudioManager::getInstance()) audio->StopSound(id);
}
// Without a LevelManager the stake is 0, so the deduction leaves the coins as they were.
int Stake() {
  LevelManager* levels = LevelManager::getInstance();
  return levels ? static_cast<int>(levels->gameBet) : 0;
}
bool RandomOpponentMatch() {
  LevelManager* levels = LevelManager::getInstance();
  return levels && levels->gameMode == LevelManager::GameMode::MULTIPLAYER;
}
void SetActive(engine::Object* o, bool active) {
  if (o) o->SetActive(active);
}
void TellCoins(int coins) {
  if (LeaderBoardManager* board = LeaderBoardManager::getInstance()) board->UpdatePlayerCoins(coins);
}
}  // namespace

void CarromGameManager::Awake() {
  MatchController::Awake();
  Instance = this;
  view_ = GetComponent<net::NetworkView>();
  // Replaces the default of 5 seconds; the waits scheduled below use this value or twice it.
  if (LevelManager* levels = LevelManager::getInstance()) OPPONENT_WAITING_TIME = levels->opponentWaitingTime;
  // Invoke and CancelInvoke find these methods by their string, so a rename has to change both
  // places.
  RegisterMethod("WaitingForOpponent", [this] { WaitingForOpponent(); });
  RegisterMethod("NextPlayerTurn", [this] { NextPlayerTurn(); });
  RegisterMethod("PlayRewardedAudio", [] { PlaySound(AudioManager::PLAY_COIN_COLLECT); });
  if (hud.playerNameView) hud.playerNameView->text = keys::kName.Get();
  RegisterCalls();
}

void CarromGameManager::OnDestroy() {
  // A manager that woke later may already have taken Instance; its pointer must survive this one's
  // end.
  if (Instance == this) Instance = nullptr;
}

net::RoomClient& CarromGameManager::client() const { return runtime().Service<net::NetworkSystem>().client(); }
int32_t CarromGameManager::MasterActor() const { return client().MasterActor(); }

// The master plays from the bottom base line (negative y), the other player from the top one.
// IsMaster() is false while player is 0, so this gives the top line until player is set.
engine::Vec3 CarromGameManager::OwnHome() const {
  return {0, IsMaster() ? -OfflineStrikerAnimator::kBaseLineY : OfflineStrikerAnimator::kBaseLineY, 0};
}

// Falls back to the base line when the scene has no rest marker for this side.
engine::Vec3 CarromGameManager::OwnRest() const {
  engine::Object* rest = runtime().Find(IsMaster() ? "RestPositionBottom" : "RestPositionTop");
  return rest ? rest->Position() : OwnHome();
}

// ---------------------------------------------------------------- meeting

void CarromGameManager::OpponentJoined() {
  SetActive(online.searchingPanel, false);
  Invoke("WaitingForOpponent", OPPONENT_WAITING_TIME);
}

void CarromGameManager::StartGame(int32_t newPlayer) {
  // Set before anything else: OwnRest, OwnStriker and the striker's rotation all go through
  // IsMaster(), which compares player with the master's actor number.
  player = client().LocalActor();
  opponentPlayer = newPlayer;
  // 0 lets the master begin, 1 the player who joined; BeginGame decodes the same number on both
  // devices.
  const int32_t first = engine::Random::Range(0, 2);
  LayOutPucks();
  CreateOwnStriker();
  playingPlayer = first == 1 ? newPlayer : player;
  // The master has just created the pieces. ChangeOwnerShip walks pucks, which AddPuck fills, so
  // the layout has to come first.
  if (first == 1) ChangeOwnerShip(newPlayer);
  Invoke("WaitingForOpponent", OPPONENT_WAITING_TIME);
  // BeginGame has to run before PlayerTurn: it switches both sliders off and adds the turn timer,
  // while PlayerTurn switches the own slider on and starts the clock. In the other order the
  // beginner would be left with a dead slider and no clock running.
  view_->Rpc("BeginGame", net::Target::All, first);
  view_->RpcTo(playingPlayer, "PlayerTurn");
}

void CarromGameManager::LayOutPucks() {
  auto& network = runtime().Service<net::NetworkSystem>();
  for (CarromCoin* slot : puckPositions) network.Instantiate(slot->piece.name, slot->object()->Position(), 0);
}

void CarromGameManager::CreateOwnStriker() {
  // Keeps a repeated call from putting a second striker of this player on the board.
  if (OwnStriker()) return;
  auto& network = runtime().Service<net::NetworkSystem>();
  network.Instantiate("Ball", OwnRest(), IsMaster() ? 0 : 180);
}

// One striker each: the master's at the bottom, the other player's at the top.
bool CarromGameManager::StrikerCreated(engine::Object& striker, net::NetworkView& striverView, bool bottom) {
  engine::Object*& slot = bottom ? playerStriker : opponentStriker;
  if (slot || (striverView.CreatorActor() == MasterActor()) != bottom) return false;
  slot = &striker;
  OfflineStrikerAnimator*& animator = bottom ? playerStrikerAnimator : opponentStrikerAnimator;
  const bool mine = striverView.IsMine();
  const net::RoomClient& c = client();
  auto owner = c.Players().find(striverView.ownerActor);
  int index = mine ? keys::kStriker.Get() : 0;
  if (!mine && owner != c.Players().end())
    if (auto it = owner->second.properties.find("striker"); it != owner->second.properties.end())
      if (const int32_t* value = it->second.Get<int32_t>()) index = *value;
  // Only this device's own slider moves a striker; the other one waits off to the side.
  PrepareStriker(&striker, mine ? (bottom ? downStrikerMover : upStrikerMover) : nullptr, animator, index);
  if (mine && striker.GetChild(0)) striker.GetChild(0)->name = "BallMaster";
  return true;
}

// ---------------------------------------------------------------- the begin

void CarromGameManager::BeginGame(int32_t first) {
  IsGameStarted = true;
  MarkStarted();
  SetActive(online.chatButton, true);
  SetActive(online.searchingPanel, false);
  CancelInvoke("WaitingForOpponent");
  // On the device that joined, StartGame has not run, so both actor numbers are filled in here,
  // player first because IsMaster() needs it.
  player = client().LocalActor();
  if (!IsMaster()) opponentPlayer = MasterActor();
  // Both devices reach the same actor from their own point of view. With master 1, joiner 2 and
  // first = 1, the master takes opponentPlayer (2) and the joiner takes player (2).
  const int32_t beginner = first == 0 ? MasterActor() : (IsMaster() ? opponentPlayer : player);
  const bool begins = beginner == player;
  playingPlayer = beginner;
  playerColor = begins ? PuckColor::WHITE : PuckColor::BLACK;
  opponentColor = begins ? PuckColor::BLACK : PuckColor::WHITE;
  currentLoader = hud.Loader(begins);
  hud.MarkTurn(begins);
  // Both stay off until PlayerTurn enables the one of the player on turn.
  SetSliderEnabled(downStrikerMover, false);
  SetSliderEnabled(upStrikerMover, false);
  if (!IsMaster()) {
    CreateOwnStriker();
    // Half a turn of the camera puts the top base line, this player's own, at the bottom of its
    // screen.
    if (engine::Camera* camera = engine::Camera::main()) camera->object()->SetRotation(180);
    // What the HUD draws on the board layer keeps its place on the turned screen.
    for (engine::Object* o : {runtime().Find("LeftQueenSlotDisc"), runtime().Find("RightQueenSlotDisc"), hud.gameOverPartilce})
      if (o) {
        // Mirroring through the origin cancels the camera's turn: a disc at (3, 2) goes to (-3,
        // -2), which the turned camera shows where (3, 2) was.
        o->SetPosition(o->Position() * -1.0f);
        o->SetRotation(180);
      }
    if (engine::Object* slider = runtime().Find("strikerMoverDown")) slider->SetActive(false);
    if (engine::Object* strip = runtime().Find("strikerMoverDownStrip")) strip->SetActive(false);
  } else {
    if (engine::Object* slider = runtime().Find("strikerMoverUp")) slider->SetActive(false);
    if (engine::Object* strip = runtime().Find("strikerMoverUpStrip")) strip->SetActive(false);
  }
  ShowPlayerPuck(std::string("Collect ") + PuckColor::Name(playerColor) + " coins");
  hud.ShowPlayers(NameOf(player), NameOf(opponentPlayer));
  SetPlayerImage();
  SetOpponentImage();
  if (hud.playerCoin) hud.playerCoin->sprite = begins ? hud.whiteCoin : hud.blackCoin;
  if (hud.opponentCoin) hud.opponentCoin->sprite = begins ? hud.blackCoin : hud.whiteCoin;
  hud.ShowScore(true, 0);
  hud.ShowScore(false, 0);
  DeductBetCoins();
  AddTunrManager();
}

void CarromGameManager::AddTunrManager() {
  if (turnManager) return;
  turnManager = object()->AddComponent<net::TurnTimer>();
  turnManager->listener = this;
  if (LevelManager* levels = LevelManager::getInstance()) TURN_DELAY = levels->turnTime;
  turnManager->turnDuration = TURN_DELAY;
  // Remembers the turn that stands now, so the loader stays full until BeginTurn has produced a
  // higher one.
  loaderTurn_ = turnManager->Turn();
}

// This device's player let the time run out: judged as a shot that pocketed nothing, then the room's clock
// begins a new turn. The other device's timer ends too; its player has no shot waiting.
void CarromGameManager::OnTurnTimeEnds(int) {
  if (isPlayerStriked || isGameOver || !IsMyTurn()) return;
  EndTurnUnshot();
  isPlayerStriked = true;
  timesup = false;
  RoundComplete(0);
  BeginTimerTurn();
}

// The turn asked for is remembered: "UpdateLoader" runs on its sender at once, before the server confirms it.
void CarromGameManager::BeginTimerTurn() {
  if (!turnManager) return;
  askedTurn_ = turnManager->Turn() + 1;
  turnManager->BeginTurn();
}

// Gives an empty name for an actor no longer in the room's player list.
std::string CarromGameManager::NameOf(int32_t actor) const {
  auto it = client().Players().find(actor);
  return it == client().Players().end() ? std::string() : it->second.nickname;
}

void CarromGameManager::DeductBetCoins() {
  deductedCoins = true;
  const int coins = keys::kCoins.Get();
  if (coins < Stake()) return;
  keys::kCoins.Set(coins - Stake());
  TellCoins(coins - Stake());
  stakeHeld_ = true;
}

// A match that the service lost is nobody's loss: the stake comes back once, and nothing is paid out after.
void CarromGameManager::ReturnStake() {
  if (!stakeHeld_) return;
  stakeHeld_ = false;
  deductedCoins = false;
  keys::kCoins.Set(keys::kCoins.Get() + Stake());
  TellCoins(keys::kCoins.Get());
  engine::Log::Info("online: the match was lost with the connection; the stake of %d came back", Stake());
}

// Pays only after BeginGame has passed the deduction step, and only in a random-opponent match;
// otherwise wonCoins stays untouched.
void CarromGameManager::RewardPlayer(int coins) {
  if (!deductedCoins || !RandomOpponentMatch()) return;
  wonCoins = coins;
  keys::kCoins.Set(keys::kCoins.Get() + coins);
  TellCoins(keys::kCoins.Get());
}

// ---------------------------------------------------------------- the turn cycle

void CarromGameManager::PlayerTurn() {
  playingPlayer = player;
  // Hides the waiting message on both devices and cancels the wait that the handover started.
  view_->Rpc("BeginNewRound", net::Target::All);
  PlaySound(AudioManager::PLAY_PLAYER_TURN);
  SetSliderEnabled(OwnMover(), true);
  StrikerRpc("MoveStrikerIn", OwnHome());
  RoundBegin();
}

// Goes out on the striker's own view, not the match view, so both copies of the striker glide.
// Does nothing while the own striker or its view does not exist.
void CarromGameManager::StrikerRpc(const char* method, engine::Vec3 point) {
  engine::Object* striker = OwnStriker();
  if (auto* strikerView = striker ? striker->GetComponent<net::NetworkView>() : nullptr)
    strikerView->Rpc(method, net::Target::All, point);
}

void CarromGameManager::RoundBegin() {
  isPlayerStriked = false;
  timesup = false;
  if (engine::Object* striker = OwnStriker())
    if (auto* aim = striker->GetComponent<StrikerAim>()) aim->canStrike = true;
  BeginTimerTurn();
}

void CarromGameManager::ShotReleased(engine::Object& striker) {
  MatchController::ShotReleased(striker);
  // From here until RoundComplete the drops seen on this device count towards the shot.
  myShot_ = true;
  FinishTurn();
}

void CarromGameManager::FinishTurn() {
  // The shot is away, so the clock can no longer end the turn as unshot. The wait is doubled (10
  // seconds by default) because the pieces have to settle before RoundComplete hides the message.
  isPlayerStriked = true;
  timesup = true;
  Invoke("WaitingForOpponent", 2 * OPPONENT_WAITING_TIME);
}

// Only the shooter's device records the shot; the watcher keeps what its own simulation saw, to compare.
void CarromGameManager::Pocketed(engine::Object* object, PuckColor::Color color) {
  // The other device shows the striker pocketed, whatever its own simulation of the shot did.
  if (net::NetworkView* striker = color == PuckColor::STRIKER_COLOR && object ? object->GetComponent<net::NetworkView>() : nullptr)
    striker->Rpc("ChangeStrikerColor", net::Target::Others, int32_t{0});
  if (myShot_) MatchController::Pocketed(object, color);
  else if (referee_.stage() == ShotReferee::Stage::InFlight) seenPocketed_.push_back(color);
}

void CarromGameManager::StrikerHome(engine::Object& striker) {
  // The other player's striker coming home, or the own one outside its turn, must not reach the
  // match core here.
  if (&striker == OwnStriker() && IsMyTurn()) MatchController::StrikerHome(striker);
}

void CarromGameManager::RoundComplete(float delay) {
  if (isGameOver) return;
  // Closes the record before it is judged; a later drop no longer belongs to this shot.
  myShot_ = false;
  ++roundsCompleted_;
  engine::Log::Info("CarromGameManager: shot judged (%d)", roundsCompleted_);
  view_->Rpc("HideWaitingMessage", net::Target::All);
  ShotRecord shot = RecordShot(playerColor);
  shot.shooterScore = playerScore;
  shot.otherScore = opponentScore;
  shot.shooterPutQueen = playerPutQueen;
  shot.testedFirst = Player::Shooter;
  shot.quietDelay = delay;
  // The verdict comes back through the MatchEffects overrides on this object; PassTurn, for one,
  // schedules NextPlayerTurn after the given delay.
  JudgeRound(shot, *this);
}

void CarromGameManager::NextPlayerTurn() {
  // This runs after a delay, in which the match may have ended or the turn moved on.
  if (isGameOver || !IsMyTurn()) return;
  SetSliderEnabled(OwnMover(), false);
  // The correction goes out while this device still owns the pieces and before the next player can
  // shoot from them.
  SynchPucks();
  StrikerRpc("MoveStrikerOut", OwnRest());
  MoveStrikerHandlerToCenter();
  // The shooter owns every piece during its turn and hands them on itself: the server lets the master hand on
  // only what the master created, and a penalty piece or a returned queen is the shooter's creation.
  ChangeOwnerShip(opponentPlayer);
  // Must be sent before UpdateLoader. HandleOwnerShip flips playingPlayer, while UpdateLoader sets
  // it to the player after the given actor; were the loader call handled first, the master would
  // flip the turn back to the shooter.
  view_->Rpc("HandleOwnerShip", net::Target::Master);
  view_->Rpc("UpdateLoader", net::Target::All, player);
  Invoke("WaitingForOpponent", OPPONENT_WAITING_TIME);
}

void CarromGameManager::HandleOwnerShip() {
  // Works from the master's own playingPlayer, so it has to run once per handover: with actors 1
  // and 2 and 2 on turn, next is 1, and a second run would give 2 again.
  const int32_t next = playingPlayer == player ? opponentPlayer : player;
  ChangeOwnerShip(next);
  playingPlayer = next;
  // Sent after the transfer, so the next player is asked to play once the pieces have been handed
  // on.
  view_->RpcTo(next, "PlayerTurn");
}

// Pieces the new player already holds (the shooter handed them on before the master's turn) are left alone.
void CarromGameManager::ChangeOwnerShip(int32_t newPlayer) {
  for (const Puck& p : pucks)
    if (p.Alive() && p.networkView && p.networkView->ownerActor != newPlayer)
      p.networkView->TransferOwnership(newPlayer);
}

void CarromGameManager::SynchPucks() {
  SendCorrection();
  RecordBoard();
}

// A piece on its way back counts where it will lie: the watcher's glide of it may start later, under a slow
// link even after the shooter's has ended, and ends at that place too.
engine::Vec3 CarromGameManager::CorrectedPlace(const engine::Object& piece) {
  auto* animator = piece.GetComponent<PuckAnimator>();
  return animator && animator->animateStriker.running ? animator->end : piece.Position();
}

void CarromGameManager::SendCorrection() {
  for (const Puck& p : pucks) {
    engine::Object* piece = p.piece().Get();
    if (!piece || !p.networkView) continue;
    p.networkView->Rpc("SyncPuck", net::Target::Others, CorrectedPlace(*piece), net::QuatFromDegrees(piece->Rotation()));
  }
}

void CarromGameManager::UpdateLoader(int32_t actor) {
  if (currentLoader) currentLoader->fillAmount = 1;
  const bool leftNext = !IsLocal(actor);
  playingPlayer = Other(actor);
  if (isGameOver) return;
  currentLoader = hud.Loader(leftNext);
  hud.MarkTurn(leftNext);
  // The device that passed the turn may have begun a turn of the clock the server has not confirmed yet (a
  // time-out's); the other device has seen it already. Either way the new loader waits for the next one.
  if (turnManager) loaderTurn_ = IsLocal(actor) ? std::max(turnManager->Turn(), askedTurn_) : turnManager->Turn();
}

void CarromGameManager::Update() {
  // The other device refused this one's calls and ended the match there: it ends here too, as when a player
  // leaves, so that neither device waits for the other.
  if (IsGameStarted && !isGameOver && DisputesOfOpponent() > 0) {
    engine::Log::Warn("CarromGameManager: the other device disputed this one's calls; the match ends");
    GameOver(player);
  }
  if (turnManager && currentLoader && turnManager->Turn() > loaderTurn_) ShowTurnTimeLeft();
  if (engine::Input::BackPressed()) OnBackKey();
}

// This player's shot still moving when its time is nearly up: the loader empties and the room's clock begins a
// new turn, once, so both devices' loaders run again until the shot is judged. Only on this player's own turn:
// `timesup` stays set after the turn has passed, and the other player's time must still run out.
void CarromGameManager::ShowTurnTimeLeft() {
  const float left = turnManager->RemainingSecondsInTurn();
  const float fill = left / turnManager->turnDuration;
  if (timesup && IsMyTurn() && fill < 0.01f) {
    currentLoader->fillAmount = 0;
    if (turnManager->Turn() >= askedTurn_) BeginTimerTurn();
    return;
  }
  hud.ShowTimeLeft(*currentLoader, fill, left);
}

// ---------------------------------------------------------------- the end

void CarromGameManager::GameOver(int32_t winner) {
  // The first result stands; a repeated call must not pay coins or points again.
  if (isGameOver) return;
  isGameOver = true;
  IsPlayerWon = IsLocal(winner);
  // A handover or waiting message still pending would otherwise fire over the result panel.
  CancelInvoke("NextPlayerTurn");
  CancelInvoke("WaitingForOpponent");
  PlaySound(AudioManager::GAME_OVER);
  const int32_t loser = Other(winner);
  // Scores are stored as local and opponent, so they are sorted into winner and loser from this
  // device's view.
  const int winnerScore = IsLocal(winner) ? playerScore : opponentScore;
  const int loserScore = IsLocal(winner) ? opponentScore : playerScore;
  hud.ShowGameOver(IsPlayerWon, {NameOf(winner), winnerScore}, {NameOf(loser), loserScore});
  // Twice the stake returns the own bet plus the same again: from 500 coins with a stake of 100,
  // the begin leaves 400 and the win makes 600.
  if (IsPlayerWon) RewardPlayer(2 * Stake());
  if (LeaderBoardManager* board = LeaderBoardManager::getInstance()) {
    // A match started without the menu before it (the harness's --scene) has no level table yet.
    if (board->levels.empty()) board->fillLevels();
    board->UpdatePlayerPoints(IsPlayerWon ? board->WIN_MATCH_XP : board->LOST_MATCH_XP);
  }
  if (turnManager) runtime().Destroy(turnManager);
  // Cleared along with currentLoader, since Update and RoundBegin test these pointers before using
  // them.
  turnManager = nullptr;
  if (currentLoader) currentLoader->fillAmount = 1;
  currentLoader = nullptr;
}

void CarromGameManager::GoBackToMenu() {
  // A player leaving a won match is the one the menu may ask for a rating.
  if (isGameOver && IsPlayerWon)
    if (LevelManager* levels = LevelManager::getInstance()) levels->showRateUs();
  // Every way out of the match leaves the room: the next match joins afresh, and no one finds this room.
  if (client().InRoom()) client().LeaveRoom();
  MatchController::GoBackToMenu();
}

void CarromGameManager::PlayOffline() {
  StopSound(AudioManager::PLAY_TICK);
  PlaySound(AudioManager::PLAY_CLICK);
  // This exit loads its scene directly instead of passing through GoBackToMenu, so it leaves the
  // room itself.
  if (client().InRoom()) client().LeaveRoom();
  runtime().LoadScene("OfflineMatch");
}

// ---------------------------------------------------------------- HUD

void CarromGameManager::ShowPlayerPuck(const std::string& message) {
  if (online.playerPuckMessage) {
    online.playerPuckMessage->object()->SetActive(true);
    online.playerPuckMessage->text = message;
  }
  if (online.playerPuckAnimator) online.playerPuckAnimator->SetTrigger("show");
}

// Only shows the message; the match goes on and a late answer still hides it.
void CarromGameManager::WaitingForOpponent() {
  if (online.dealMessage) online.dealMessage->text = kWaitingText;
  if (online.dealAnimator) online.dealAnimator->SetBool("show", true);
}

void CarromGameManager::HideWaitingMessage() {
  if (online.dealAnimator) online.dealAnimator->SetBool("show", false);
  // Also stops a wait that has not fired yet, or the message would appear after the answer had
  // arrived.
  CancelInvoke("WaitingForOpponent");
}

// ---------------------------------------------------------------- report

// A piece on its way back counts where it will lie (CorrectedPlace); a piece whose removal has reached this
// device (its view is gone) no longer counts.
void CarromGameManager::RecordBoard() {
  const auto& network = runtime().Service<net::NetworkSystem>();
  std::vector<float> board;
  for (const Puck& p : pucks) {
    engine::Object* piece = p.piece().Get();
    if (!piece || !p.networkView || network.FindView(p.networkView->viewId) != p.networkView) continue;
    const engine::Vec3 at = CorrectedPlace(*piece);
    board.insert(board.end(), {static_cast<float>(p.networkView->viewId), at.x, at.y});
  }
  shotBoards_.push_back(std::move(board));
}

CARROM_PUBLISH(CarromGameManager, CARROM_FIELD(IsGameStarted), CARROM_FIELD(isPlayerTurn), CARROM_FIELD(isPlayerStriked),
               CARROM_FIELD(timesup), CARROM_FIELD(isGameOver), CARROM_FIELD(IsPlayerWon), CARROM_FIELD(player),
               CARROM_FIELD(opponentPlayer), CARROM_FIELD(playingPlayer),
               CARROM_FIELD_AS(playerColor, PuckColor::Name), CARROM_FIELD_AS(opponentColor, PuckColor::Name),
               CARROM_FIELD(playerScore), CARROM_FIELD(opponentScore), CARROM_FIELD(playerPutQueen),
               CARROM_FIELD(queenAcquired), CARROM_FIELD(winscore), CARROM_FIELD(deductedCoins), CARROM_FIELD(wonCoins),
               engine::Field("roundsCompleted", &CarromGameManager::roundsCompleted_),
               // Calls of the other device that no verdict gives, refused here; and those the other device
               // refused of this one.
               engine::Field("disputes", [](const Self& m) { return m.referee_.disputes(); }),
               engine::Field("lastDispute", [](const Self& m) { return m.referee_.lastDispute(); }),
               engine::Field("disputesOfOpponent", [](const Self& m) { return m.DisputesOfOpponent(); }),
               engine::Field("sightDisagreements", &CarromGameManager::sightDisagreements_),
               // The live networked pieces, by view id: what the two devices' reports are compared by.
               engine::Field("pucks",
                             [](const Self& m) {
                               nlohmann::json live = nlohmann::json::array();
                               for (const Puck& p : m.pucks) {
                                 engine::Object* piece = p.piece().Get();
                                 if (!piece || !p.networkView) continue;
                                 live.push_back({{"viewId", p.networkView->viewId},
                                                 {"color", PuckColor::Name(p.puckcolor->suit)},
                                                 {"position", {piece->Position().x, piece->Position().y}}});
                               }
                               return live;
                             }),
               engine::Field("shotBoards", &CarromGameManager::shotBoards_))

}  // namespace game
