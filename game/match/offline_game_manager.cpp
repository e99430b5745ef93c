/*
 * Runs a pass-and-play match on one device: it lays out the board, alternates two players against
 * a turn clock and shows the outcome of each round on the board and HUD. StartGame builds the
 * layout, BeginMatch resets the players, and PlayerTurn opens a slider and starts the clock.
 * RoundComplete has the round judged; the match then goes on through ShootAgain or NextPlayerTurn,
 * or stops in GameOver. playingPlayer and playingSide name the shooter and change together, and
 * most effects pick their slider, slot or panel from them, so they must run before the turn is
 * handed over.
 */
#include "game/match/offline_game_manager.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/board/offline_striker_animator.h"
#include "game/board/puck_animator.h"
#include "game/board/striker_mover.h"
#include "game/board/striker_picture.h"
#include "game/match/game_over_animator.h"
#include "game/profile/audio_manager.h"
#include "game/profile/level_manager.h"
#include "game/profile/profile_keys.h"

namespace game {

OfflineGameManager* OfflineGameManager::Instance = nullptr;

namespace {
constexpr engine::Vec3 kBoardCentre{0, 0, 0};

// A missing slider is logged and returned as null; the methods that use a slider test for that, so
// the match still runs without it.
StrikerMover* SliderNamed(engine::Runtime& rt, const char* name) {
  engine::Object* o = rt.Find(name);
  StrikerMover* mover = o ? o->GetComponent<StrikerMover>() : nullptr;
  if (!mover) engine::Log::Warn("OfflineGameManager: no slider '%s' in the scene", name);
  return mover;
}

void PlaySound(std::string_view id) {
  if (AudioManager* audio = AudioManager::getInstance()) audio->PlaySound(id);
}

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

void SetActive(engine::Object* o, bool active) {
  if (o) o->SetActive(active);
}

// The fallback of 60 gives the clock a turn length to divide by when there is no level manager.
float TurnTime() {
  LevelManager* levels = LevelManager::getInstance();
  return levels ? levels->turnTime : 60.0f;
}
}  // namespace

void OfflineGameManager::Awake() {
  downStrikerMover = SliderNamed(runtime(), "strikerMoverDown");
  upStrikerMover = SliderNamed(runtime(), "strikerMoverUp");
  // With 19 slots, for example, the winning score is (19 - 1) / 2 = 9: the queen is left out and
  // the rest split between two colours.
  SetWinScore(WinScoreOfLayout(static_cast<int>(puckPositions.size())));
  Instance = this;
  // Registered under the same name that GameOver passes to CancelInvoke, so the two strings must
  // stay equal.
  RegisterMethod("NextPlayerTurn", [this] { NextPlayerTurn(); });
}

void OfflineGameManager::OnDestroy() {
  // Another manager may have taken over Instance in its own Awake; its pointer must not be cleared
  // here.
  if (Instance == this) Instance = nullptr;
}

void OfflineGameManager::Start() {
  if (startsMatch) StartGame();
}

// The order matters: InstantiatePucks reads the striker index that the second striker also uses,
// and BeginMatch sets the playing side before PlayerTurn opens that side's slider. The top slider
// is disabled because the bottom player starts.
void OfflineGameManager::StartGame() {
  goaledColors.clear();
  InstantiatePucks();
  InstantiateOpponetStriker();
  started_ = true;
  BeginMatch();
  SetSliderEnabled(upStrikerMover, false);
  PlayerTurn();
  PlaySound(AudioManager::PLAY_PLAYER_TURN);
}

void OfflineGameManager::BeginMatch() {
  currentLoader = hud.playerLoader;
  if (hud.playerCoin) hud.playerCoin->sprite = hud.whiteCoin;
  if (hud.opponentCoin) hud.opponentCoin->sprite = hud.blackCoin;
  // Both players are replaced by fresh values, which drops earlier scores. playingPlayer points at
  // the member itself, so later changes to its score are seen through the pointer.
  player = OfflinePlayer(PuckColor::WHITE);
  opponentPlayer = OfflinePlayer(PuckColor::BLACK);
  playingPlayer = &player;
  playingSide = Side::Bottom;
  SetActive(hud.playerCoin ? hud.playerCoin->object() : nullptr, true);
  SetActive(hud.opponentCoin ? hud.opponentCoin->object() : nullptr, true);
  SetText(hud.playerNameView, "Player 1");
  SetText(hud.opponentNameView, "Player 2");
}

// Creates one piece per slot at the slot's position. A template lacking a body or a colour is
// logged and gets no entry in the board list, so it is not counted.
void OfflineGameManager::InstantiatePucks() {
  for (CarromCoin* slot : puckPositions) {
    engine::Object* piece = runtime().Instantiate(slot->piece, slot->object()->Position());
    auto* body = piece->GetComponent<engine::RigidBody2D>();
    auto* color = piece->GetComponent<PuckColor>();
    if (!body || !color) {
      engine::Log::Error("OfflineGameManager: template '%s' is not a piece", slot->piece.name.c_str());
      continue;
    }
    pucks.emplace_back(body, color);
  }
  // Must be read before either striker is prepared, since PrepareStriker takes both picture and
  // slider setup from it.
  strikerIndex_ = keys::kStriker.Get();
  PrepareStriker(playerStriker, downStrikerMover, playerStrikerAnimator);
}

void OfflineGameManager::InstantiateOpponetStriker() {
  PrepareStriker(opponentStriker, upStrikerMover, opponentStrikerAnimator);
}

// Both players of a pass-and-play match shoot with the striker equipped on this device.
void OfflineGameManager::PrepareStriker(engine::Object* striker, StrikerMover* mover,
                                        OfflineStrikerAnimator*& animator) {
  // Without a striker, the caller's animator pointer is left as it was.
  if (!striker) return;
  if (auto* sprite = striker->GetComponent<engine::SpriteRenderer>()) ShowStrikerPicture(*sprite, strikerIndex_);
  animator = striker->GetComponent<OfflineStrikerAnimator>();
  if (auto* collider = striker->GetComponent<engine::CircleCollider2D>()) collider->SetColliderEnabled(true);
  if (mover) mover->SetStriker(striker, strikerIndex_);
}

// Stops the clock only: with timesUp set, TickTurnTimer neither moves the loader nor ends the
// turn. RoundBegin clears the flag again.
void OfflineGameManager::FinishTurn() { timesUp = true; }

void OfflineGameManager::RoundComplete(float delay) {
  // A striker shot back onto the board after the winning shot settles into nothing: the match stays over.
  if (isGameOver) return;
  // Counts every round that goes to judgement, including one that ended because the time ran out.
  ++roundsCompleted_;
  JudgeRound(delay);
}

void OfflineGameManager::RoundBegin() {
  // Rounded down to whole seconds: a 60-second turn begun at 12.7 stores 12 and runs out once the
  // fixed clock passes 72, after about 59.3 seconds.
  startTime = std::floor(runtime().Time());
  timesUp = false;
}

// Opens the turn of whoever playingSide names, so the side must be switched before this call. The
// clock is started last, and this method does not itself set isPlayerTurn.
void OfflineGameManager::PlayerTurn() {
  SetSliderEnabled(PlayingMover(), true);
  if (OfflineStrikerAnimator* animator = PlayingAnimator()) animator->MoveStrikerIn();
  PlaySound(AudioManager::PLAY_PLAYER_TURN);
  RoundBegin();
}

// Closes the old shooter's side first, while playingSide still points to it, then switches and
// opens the other side.
void OfflineGameManager::NextPlayerTurn() {
  SetSliderEnabled(PlayingMover(), false);
  if (OfflineStrikerAnimator* animator = PlayingAnimator()) animator->MoveStrikerOut();
  MoveStrikerHandlerToCenter();
  playingPlayer = &OtherPlayer();
  // Derived from playingPlayer, so the pointer has to change first.
  playingSide = IsPlayer1Turn() ? Side::Bottom : Side::Top;
  PlayerTurn();
  if (currentLoader) {
    // currentLoader is still the old shooter's here: it is refilled before the new shooter's
    // loader takes its place. After GameOver it is null and stays so.
    currentLoader->fillAmount = 1;
    currentLoader = LoaderOf(*playingPlayer);
  }
}

// The clock is ticked whether or not the quit dialog is open.
void OfflineGameManager::Update() {
  TickTurnTimer();
  if (engine::Input::BackPressed()) OnQuitClicked();
}

// The fill is the share of the turn that is left: 15 seconds into a 60-second turn it is 1 - 15/60
// = 0.75. The absolute value keeps it from exceeding 1 if the fixed clock is still behind
// startTime.
void OfflineGameManager::TickTurnTimer() {
  // startTime is whole seconds and the fixed clock is not, so a turn lasts between turnTime - 1 and turnTime.
  fillAmount = 1 - static_cast<float>(std::abs(startTime - runtime().FixedTime())) / TurnTime();
  // fillAmount has already been updated, so the published value keeps changing after the loader
  // has stopped. GameOver clears currentLoader, which ends the clock for good.
  if (timesUp || !currentLoader) return;
  if (fillAmount < 0 && !isGameOver) {
    // Set before RoundComplete, because judging can lead to RoundBegin, which clears it; set
    // afterwards, it would stop the next round's clock at once.
    timesUp = true;
    // The shot was never made: the striker may not be pulled while the turn passes.
    isPlayerTurn = false;
    RoundComplete(0);
    return;
  }
  if (fillAmount > 0) currentLoader->fillAmount = fillAmount;
}

// Ends the match: the loader is refilled and released so the clock stops, and isGameOver makes
// RoundComplete ignore later shots and MayPlaceStriker refuse. The end buttons wait for
// CurtainClosed.
void OfflineGameManager::GameOver(OfflinePlayer& winner) {
  if (currentLoader) currentLoader->fillAmount = 1;
  currentLoader = nullptr;
  // A turn already handed on by this judgement must not begin.
  CancelInvoke("NextPlayerTurn");
  PlaySound(AudioManager::GAME_OVER);
  SetActive(hud.gameOverPanel, true);
  SetActive(hud.gameOverPartilce, true);
  isGameOver = true;
  engine::Object* winnerAvatar = IsPlayer1(winner) ? hud.leftAvatar : hud.rightAvatar;
  engine::Object* loserAvatar = IsPlayer1(winner) ? hud.rightAvatar : hud.leftAvatar;
  if (auto* a = winnerAvatar ? winnerAvatar->GetComponent<GameOverAnimator>() : nullptr) a->AnimateWinner();
  if (auto* a = loserAvatar ? loserAvatar->GetComponent<GameOverAnimator>() : nullptr) a->AnimateLooser();
}

void OfflineGameManager::CurtainClosed() {
  SetActive(hud.home, true);
  SetActive(hud.share, true);
}

void OfflineGameManager::ShowScore(const OfflinePlayer& p, int score) {
  SetText(IsPlayer1(p) ? hud.leftScoreView : hud.rightScoreView, std::to_string(score));
}

// The score is the new total, not the points gained; the caller must have updated it already.
void OfflineGameManager::PlayerScoredPoint(const OfflinePlayer& scorer, int score) {
  PlaySound(AudioManager::PLAY_POINT_SCORED);
  ShowScore(scorer, score);
}

void OfflineGameManager::OpponentScoredPoint(const OfflinePlayer& scorer, int score) {
  PlaySound(AudioManager::PLAY_POINT_SCORED);
  ShowScore(scorer, score);
}

// Unlike the two scoring methods, a lost point changes the display without a sound.
void OfflineGameManager::PlayerLostPoint(const OfflinePlayer& loser, int score) { ShowScore(loser, score); }

void OfflineGameManager::ShowFoulMessage() {
  PlaySound(AudioManager::PLAY_FOUL);
  if (hud.foulAnimator) {
    hud.foulAnimator->object()->SetActive(true);
    hud.foulAnimator->SetTrigger("foul");
  }
}

// Turns the centre of a HUD element from screen to world coordinates, on the board's plane at z 0.
// It falls back to the board centre when the element is null or has no screen position.
engine::Vec3 OfflineGameManager::BoardPointOf(const engine::Object* hudElement) const {
  std::optional<engine::Vec2> screen = hudElement ? engine::UiSystem::CentreOf(*hudElement) : std::nullopt;
  if (!screen) return kBoardCentre;
  engine::Vec2 p = engine::Camera::ScreenToWorld(*screen);
  return {p.x, p.y, 0};
}

// Takes a piece out of play. Its entry leaves the board list at once, so counts drop while the
// picture is still flying. An ordinary piece flies to a score icon itself; the queen is replaced
// by a copy that flies to the shooter's slot.
void OfflineGameManager::DestroyPuck(engine::Object* piece) {
  auto* color = piece->GetComponent<PuckColor>();
  if (!color) return;
  // Matched by component, not by suit, so other pieces of the same colour keep their entries.
  std::erase_if(pucks, [color](const Puck& p) { return p.puckcolor == color; });
  if (color->suit == PuckColor::RED && redPuckOffline) {
    engine::Object* copy = runtime().Instantiate(redPuckOffline, piece->Position());
    // Kept so that PutQueenBack can remove the copy and ShowQueenCovered can recolour it.
    queenPuck = copy->Ref();
    engine::Object* slot = IsPlayer1Turn() ? hud.redCoinLeft : hud.redCoinRight;
    if (auto* animator = copy->GetComponent<PuckAnimator>()) animator->AnimateQueen(BoardPointOf(slot));
    runtime().Destroy(piece);
    return;
  }
  // The piece's own colour picks the icon, not the shooter: a White piece pocketed by the Black
  // player still flies to Player 1's icon.
  engine::Image* icon = color->suit == PuckColor::WHITE ? hud.playerCoin : hud.opponentCoin;
  if (auto* animator = piece->GetComponent<PuckAnimator>())
    animator->AnimatePuckToScore(BoardPointOf(icon ? icon->object() : nullptr));
}

// Moves the piece and shows the total only; the score itself must already have been changed on the
// player.
void OfflineGameManager::CreditPiece(engine::Object* piece, bool toShooter) {
  DestroyPuck(piece);
  if (toShooter) {
    PlayerScoredPoint(*playingPlayer, playingPlayer->score);
  } else {
    OpponentScoredPoint(OtherPlayer(), OtherPlayer().score);
  }
}

void OfflineGameManager::ReturnToCentre(engine::Object* piece) {
  // A piece without a PuckAnimator stays where it is.
  if (auto* animator = piece->GetComponent<PuckAnimator>()) animator->AnimatePuck(kBoardCentre);
}

void OfflineGameManager::PutPieceOnBoard(const engine::Template& tmpl) {
  if (!tmpl) {
    engine::Log::Error("OfflineGameManager: no piece template to put on the board");
    return;
  }
  StrikerMover* mover = PlayingMover();
  // Starts at the shooter's slider handle, or at the centre if that side has no slider.
  engine::Vec3 at = mover ? mover->object()->Position() : kBoardCentre;
  engine::Object* piece = runtime().Instantiate(tmpl, at);
  auto* body = piece->GetComponent<engine::RigidBody2D>();
  auto* color = piece->GetComponent<PuckColor>();
  if (!body || !color) {
    engine::Log::Error("OfflineGameManager: template '%s' is not a piece", tmpl.name.c_str());
    return;
  }
  // It starts off the board, by the slider: it passes through the rim and the pieces until it lies at the centre.
  if (auto* collider = piece->GetComponent<engine::CircleCollider2D>()) {
    collider->SetTrigger(true);
    collider->SetColliderEnabled(false);
  }
  ReturnToCentre(piece);
  // Listed as soon as its move starts, so it counts as on the board before it reaches the centre.
  pucks.emplace_back(body, color);
}

// The new piece has the shooter's colour, and the total shown is the one the player already holds.
void OfflineGameManager::AddPenaltyPiece() {
  PutPieceOnBoard(playingPlayer->color == PuckColor::WHITE ? whitePuck : blackPuck);
  PlayerLostPoint(*playingPlayer, playingPlayer->score);
}

void OfflineGameManager::ShowQueenMessage(const char* text) {
  const bool left = IsPlayer1Turn();
  SetText(left ? hud.queenRecoverLeft : hud.queenRecoverRight, text);
  if (engine::Animator* panel = left ? hud.queenPuckAnimator : hud.queenPuckAnimatorRight) {
    panel->object()->SetActive(true);
    panel->SetTrigger("show");
  }
}

// A new queen is made from the template for the board; the copy in the slot is destroyed, if it
// still exists, and its reference reset.
void OfflineGameManager::PutQueenBack() {
  PutPieceOnBoard(redPuck);
  ShowQueenMessage(kRedNotRecovered);
  if (engine::Object* copy = queenPuck.Get()) runtime().Destroy(copy);
  queenPuck = {};
}

void OfflineGameManager::ShowQueenCovered() {
  // A white tint shows the sprite in its own colours. The copy stays in the slot and queenPuck
  // keeps referring to it.
  if (engine::Object* copy = queenPuck.Get())
    if (auto* sprite = copy->GetComponent<engine::SpriteRenderer>()) sprite->tint = engine::Color::White();
  ShowQueenMessage(kRedRecovered);
}

// The same player goes on: the clock restarts and the striker is brought back, while the slider
// and the playing side stay as they are.
void OfflineGameManager::ShootAgain() {
  RoundBegin();
  if (OfflineStrikerAnimator* animator = PlayingAnimator()) animator->MoveBackStriker();
}

void OfflineGameManager::MoveStrikerHandlerToCenter() {
  if (StrikerMover* mover = PlayingMover()) mover->AnimateStrikerHandlerToCenter();
}

void OfflineGameManager::OnQuitClicked() {
  PlaySound(AudioManager::PLAY_CLICK);
  SetActive(hud.quitPanel, true);
}

void OfflineGameManager::OnCancelQuitClicked() {
  PlaySound(AudioManager::PLAY_CLICK);
  SetActive(hud.quitPanel, false);
}

void OfflineGameManager::LeaveAndGoHome() {
  PlaySound(AudioManager::PLAY_CLICK);
  // The end sound is stopped here and the ticking in GoBackToMenu, so neither plays on in the
  // menu.
  if (AudioManager* audio = AudioManager::getInstance()) audio->StopSound(AudioManager::GAME_OVER);
  GoBackToMenu();
}

void OfflineGameManager::GoBackToMenu() {
  if (AudioManager* audio = AudioManager::getInstance()) audio->StopSound(AudioManager::PLAY_TICK);
  runtime().LoadScene("menu");
}

void OfflineGameManager::ShareScore() {
  PlaySound(AudioManager::PLAY_CLICK);
  engine::Device::ShareText(std::string(kShareText) + shareUrl);
}

// The tints only show the state; the collider is what is switched. The strip is a separate object
// found by name, so for "strikerMoverDown" it must be called "strikerMoverDownStrip".
void OfflineGameManager::SetSliderEnabled(StrikerMover* mover, bool enabled) {
  if (!mover) return;
  const engine::Color tint = enabled ? enabledColor : disabledColor;
  if (auto* knob = mover->GetComponent<engine::SpriteRenderer>()) knob->tint = tint;
  if (engine::Object* strip = runtime().Find(mover->object()->name + "Strip"))
    if (auto* sprite = strip->GetComponent<engine::SpriteRenderer>()) sprite->tint = tint;
  if (auto* collider = mover->GetComponent<engine::CircleCollider2D>()) collider->SetColliderEnabled(enabled);
}

// The winning shot may have earned another shot; the striker still glides back, but the match is over.
bool OfflineGameManager::MayPlaceStriker(const engine::CircleCollider2D*) const {
  return isPlayerTurn && !isGameOver;
}

void OfflineGameManager::Pocketed(engine::Object* object, PuckColor::Color color) {
  // Only queued here, in pocketing order; nothing is scored or removed until the round is judged.
  GoaledColor(GoaledPuck(object, color));
}

namespace {
nlohmann::json PlayerFields(const OfflinePlayer& p) {
  return {{"color", PuckColor::Name(p.color)}, {"score", p.score}, {"playerPutQueen", p.playerPutQueen}};
}
}  // namespace

// Writes a snapshot of the match into the given JSON and changes nothing in the match.
// playingPlayer must already point to a player.
void OfflineGameManager::Publish(nlohmann::json& fields) const {
  fields["started"] = started_;
  fields["isPlayerTurn"] = isPlayerTurn;
  fields["timesUp"] = timesUp;
  fields["isGameOver"] = isGameOver;
  fields["queenAcquired"] = queenAcquired;
  fields["winscore"] = winscore;
  fields["startTime"] = startTime;
  fields["fillAmount"] = fillAmount;
  fields["player"] = PlayerFields(player);
  fields["opponentPlayer"] = PlayerFields(opponentPlayer);
  fields["playingPlayer"] = PuckColor::Name(playingPlayer->color);
  fields["playingSide"] = playingSide == Side::Bottom ? "bottom" : "top";
  // The number of list entries, which may include pieces that no longer exist; CountOnBoard leaves
  // those out.
  fields["pucks"] = pucks.size();
  fields["roundsCompleted"] = roundsCompleted_;
  nlohmann::json goaled = nlohmann::json::array();
  for (const GoaledPuck& g : goaledColors) {
    // A pocketed object may be gone by now; its entry is still written, with the recorded colour
    // but without a name.
    engine::Object* o = g.pocketedObject.Get();
    goaled.push_back({{"color", PuckColor::Name(g.color)}, {"object", o ? o->name : ""}});
  }
  fields["goaledColors"] = goaled;
}

}  // namespace game
