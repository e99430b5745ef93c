#include "game/modes/pass_and_play/offline_game_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "game/board/offline_striker_animator.h"
#include "game/profile/audio_manager.h"
#include "game/profile/level_manager.h"

namespace game {

OfflineGameManager* OfflineGameManager::Instance = nullptr;

namespace {
void PlaySound(std::string_view id) {
  if (AudioManager* audio = AudioManager::getInstance()) audio->PlaySound(id);
}
}  // namespace

void OfflineGameManager::Awake() {
  MatchController::Awake();
  Instance = this;
  // PassTurn starts the next turn by this name through Invoke, so the string has to match there
  // and in GameOver's CancelInvoke.
  RegisterMethod("NextPlayerTurn", [this] { NextPlayerTurn(); });
}

void OfflineGameManager::OnDestroy() {
  // Cleared only if it still points here, so a controller that has replaced this one in the
  // meantime keeps its place.
  if (Instance == this) Instance = nullptr;
}

void OfflineGameManager::StartGame() {
  goaledColors.clear();
  InstantiatePucks();
  InstantiateOpponetStriker();
  MarkStarted();
  currentLoader = hud.playerLoader;
  hud.MarkTurn(true);
  player = OfflinePlayer(PuckColor::WHITE);
  opponentPlayer = OfflinePlayer(PuckColor::BLACK);
  playingPlayer = &player;
  playingSide = Side::Bottom;
  hud.ShowPlayers(player1Name, player2Name);
  SetSliderEnabled(upStrikerMover, false);
  PlayerTurn();  // its sound announces the first turn
}

void OfflineGameManager::RoundComplete(float delay) {
  // A striker shot back onto the board after the winning shot settles into nothing: the match stays over.
  if (isGameOver) return;
  ++roundsCompleted_;
  // The record is written from the shooter's point of view, with the scores as they stood before
  // this shot is judged.
  ShotRecord shot = RecordShot(playingPlayer->color);
  shot.shooterScore = playingPlayer->score;
  shot.otherScore = OtherPlayer().score;
  shot.shooterPutQueen = playingPlayer->playerPutQueen;
  // Roles are relative to the shooter, so player 1 is Shooter in its own turn and Other when
  // player 2 shoots.
  shot.testedFirst = IsPlayer1Turn() ? Player::Shooter : Player::Other;  // player 1 wins a tie
  shot.quietDelay = delay;
  JudgeRound(shot, *this);
}

void OfflineGameManager::RoundBegin() { clock.Begin(runtime().Time()); }

void OfflineGameManager::PlayerTurn() {
  SetSliderEnabled(ShootingMover(), true);
  if (OfflineStrikerAnimator* animator = ShootingAnimator()) animator->MoveStrikerIn();
  PlaySound(AudioManager::PLAY_PLAYER_TURN);
  RoundBegin();
}

// The outgoing side is put away first, while playingSide still names it. Then playingPlayer
// changes, and playingSide after it, because IsPlayer1Turn reads the pointer.
void OfflineGameManager::NextPlayerTurn() {
  SetSliderEnabled(ShootingMover(), false);
  if (OfflineStrikerAnimator* animator = ShootingAnimator()) animator->MoveStrikerOut();
  MoveStrikerHandlerToCenter();
  playingPlayer = &OtherPlayer();
  playingSide = IsPlayer1Turn() ? Side::Bottom : Side::Top;
  PlayerTurn();
  // The old loader is refilled before the switch, or it would stay at the level where the last
  // turn stopped it. After GameOver there is no current loader.
  if (currentLoader) {
    currentLoader->fillAmount = 1;
    currentLoader = hud.Loader(IsPlayer1Turn());
    hud.MarkTurn(IsPlayer1Turn());
  }
}

void OfflineGameManager::Update() {
  if (TickTurnClock()) RoundComplete(0);
  if (engine::Input::BackPressed()) OnBackKey();
}

// A time scale of 0 stops everything that runs on game time, and closing the dialog always
// restores normal speed.
void OfflineGameManager::QuitDialogShown(bool shown) { runtime().timeScale = shown ? 0.0f : 1.0f; }

// Dropping currentLoader keeps NextPlayerTurn from touching the loaders again, and isGameOver
// makes RoundComplete return early from then on.
void OfflineGameManager::GameOver(OfflinePlayer& winner) {
  if (currentLoader) currentLoader->fillAmount = 1;
  currentLoader = nullptr;
  // A turn already handed on by this judgement must not begin.
  CancelInvoke("NextPlayerTurn");
  PlaySound(AudioManager::GAME_OVER);
  isGameOver = true;
  const OfflinePlayer& loser = IsPlayer1(winner) ? opponentPlayer : player;
  hud.ShowGameOver(IsPlayer1(winner), {NameOf(winner), winner.score}, {NameOf(loser), loser.score});
}

void OfflineGameManager::Rematch() {
  PlaySound(AudioManager::PLAY_CLICK);
  if (AudioManager* audio = AudioManager::getInstance()) audio->StopSound(AudioManager::GAME_OVER);
  if (LevelManager* levels = LevelManager::getInstance()) levels->sidesSwapped = !sidesSwapped;
  runtime().LoadScene(runtime().SceneName());
}

std::string OfflineGameManager::NameOf(const OfflinePlayer& p) const {
  return IsPlayer1(p) ? player1Name : player2Name;
}

// ---------------------------------------------------------------- the verdict, carried out at once

void OfflineGameManager::ShowFoul(const char* detail) {
  ++playingPlayer->fouls;
  MatchController::ShowFoul(detail);
}

void OfflineGameManager::CreditPiece(engine::Object& piece, Player to, int score) {
  OfflinePlayer& scorer = to == Player::Shooter ? *playingPlayer : OtherPlayer();
  scorer.score = score;
  CreditOnBoard(piece, IsPlayer1(scorer), score);
}

// The flag belongs to the shooter's record and reaches the next judgement as shooterPutQueen.
// RespawnQueen and ShowQueenCovered clear it again.
void OfflineGameManager::TakeQueenForCover(engine::Object& queen) {
  playingPlayer->playerPutQueen = true;
  MatchController::TakeQueenForCover(queen);
}

void OfflineGameManager::AddPenaltyPiece(int shooterScore) {
  playingPlayer->score = shooterScore;
  PutPieceOnBoard(playingPlayer->color);
  ApplyLostPoint(IsPlayer1(*playingPlayer), shooterScore);
}

void OfflineGameManager::RespawnQueen(const char* text) {
  playingPlayer->playerPutQueen = false;
  MatchController::RespawnQueen(text);
}

void OfflineGameManager::ShowQueenCovered(const char* text) {
  playingPlayer->playerPutQueen = false;
  MatchController::ShowQueenCovered(text);
}

// The shooter keeps the turn, so playingPlayer and playingSide stay as they are; only the clock
// starts afresh and the striker goes back.
void OfflineGameManager::ShootAgain() {
  RoundBegin();
  if (OfflineStrikerAnimator* animator = ShootingAnimator()) animator->MoveBackStriker();
}

CARROM_PUBLISH_RECORD(OfflinePlayer, CARROM_FIELD_AS(color, PuckColor::Name), CARROM_FIELD(score),
                      CARROM_FIELD(playerPutQueen), CARROM_FIELD(fouls))
CARROM_PUBLISH_RECORD(GoaledPuck, CARROM_FIELD_AS(color, PuckColor::Name),
                      engine::Field("object", [](const GoaledPuck& g) { return engine::NameOf(g.pocketedObject.Get()); }))

CARROM_PUBLISH(OfflineGameManager, engine::Field("started", &OfflineGameManager::started), CARROM_FIELD(isPlayerTurn),
               engine::Field("timesUp", [](const Self& m) { return m.clock.timesUp; }), CARROM_FIELD(isGameOver),
               CARROM_FIELD(queenAcquired), CARROM_FIELD(winscore),
               engine::Field("startTime", [](const Self& m) { return m.clock.startTime; }),
               engine::Field("fillAmount", [](const Self& m) { return m.clock.fillAmount; }), CARROM_FIELD(player),
               CARROM_FIELD(opponentPlayer),
               engine::Field("playingPlayer", [](const Self& m) { return PuckColor::Name(m.playingPlayer->color); }),
               engine::Field("playingSide", [](const Self& m) { return m.playingSide == Side::Bottom ? "bottom" : "top"; }),
               engine::Field("pucks", [](const Self& m) { return m.pucks.size(); }),
               engine::Field("roundsCompleted", &OfflineGameManager::roundsCompleted_), CARROM_FIELD(goaledColors))

}  // namespace game
