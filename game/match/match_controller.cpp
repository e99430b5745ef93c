#include "game/match/match_controller.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/board/offline_striker_animator.h"
#include "game/board/puck_animator.h"
#include "game/board/striker_mover.h"
#include "game/board/striker_picture.h"
#include "game/profile/audio_manager.h"
#include "game/profile/level_manager.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace {
constexpr engine::Vec3 kBoardCentre{0, 0, 0};

StrikerMover* SliderNamed(const engine::Component& controller, const char* name) {
  engine::Object* o = controller.runtime().Find(name);
  StrikerMover* mover = o ? o->GetComponent<StrikerMover>() : nullptr;
  if (!mover) engine::Log::Warn("%s: no slider '%s' in the scene", controller.TypeName(), name);
  return mover;
}

void PlaySound(std::string_view id) {
  if (AudioManager* audio = AudioManager::getInstance()) audio->PlaySound(id);
}

float TurnTime() {
  LevelManager* levels = LevelManager::getInstance();
  return levels ? levels->turnTime : 60.0f;
}
}  // namespace

void MatchController::Awake() {
  downStrikerMover = SliderNamed(*this, "strikerMoverDown");
  upStrikerMover = SliderNamed(*this, "strikerMoverUp");
  SetWinScore(WinScoreOfLayout(static_cast<int>(puckPositions.size())));
}

// ---------------------------------------------------------------- layout

void MatchController::InstantiatePucks() {
  for (CarromCoin* slot : puckPositions) {
    engine::Object* piece = runtime().Instantiate(slot->piece, slot->object()->Position());
    auto* body = piece->GetComponent<engine::RigidBody2D>();
    auto* color = piece->GetComponent<PuckColor>();
    if (!body || !color) {
      engine::Log::Error("%s: template '%s' is not a piece", TypeName(), slot->piece.name.c_str());
      continue;
    }
    pucks.emplace_back(body, color);
  }
  strikerIndex_ = keys::kStriker.Get();
  PrepareStriker(playerStriker, downStrikerMover, playerStrikerAnimator);
}

void MatchController::InstantiateOpponetStriker() {
  PrepareStriker(opponentStriker, upStrikerMover, opponentStrikerAnimator);
}

// Both strikers of one device show the striker equipped on it.
void MatchController::PrepareStriker(engine::Object* striker, StrikerMover* mover,
                                     OfflineStrikerAnimator*& animator) {
  if (!striker) return;
  if (auto* sprite = striker->GetComponent<engine::SpriteRenderer>()) ShowStrikerPicture(*sprite, strikerIndex_);
  animator = striker->GetComponent<OfflineStrikerAnimator>();
  if (auto* collider = striker->GetComponent<engine::CircleCollider2D>()) collider->SetColliderEnabled(true);
  if (mover) mover->SetStriker(striker, strikerIndex_);
}

void MatchController::SetSliderEnabled(StrikerMover* mover, bool enabled) {
  if (!mover) return;
  const engine::Color tint = enabled ? enabledColor : disabledColor;
  if (auto* knob = mover->GetComponent<engine::SpriteRenderer>()) knob->tint = tint;
  if (engine::Object* strip = runtime().Find(mover->object()->name + "Strip"))
    if (auto* sprite = strip->GetComponent<engine::SpriteRenderer>()) sprite->tint = tint;
  if (auto* collider = mover->GetComponent<engine::CircleCollider2D>()) collider->SetColliderEnabled(enabled);
}

// ---------------------------------------------------------------- the board's reports

// The winning shot may have earned another shot; the striker still glides back, but the match is over.
bool MatchController::MayPlaceStriker(const engine::CircleCollider2D*) const { return isPlayerTurn && !isGameOver; }

bool MatchController::MayPull(const engine::Object&) const { return isPlayerTurn && !isGameOver; }

void MatchController::ShotReleased(engine::Object&) {
  isPlayerTurn = false;
  clock.Stop();
}

void MatchController::Pocketed(engine::Object* object, PuckColor::Color color) {
  GoaledColor(GoaledPuck(object, color));
}

void MatchController::StrikerHome(engine::Object&) { isPlayerTurn = true; }

bool MatchController::AnyPieceMoving() const { return AnyPuckMoving(pucks); }

bool MatchController::TickTurnClock() {
  if (!clock.Tick(runtime().FixedTime(), TurnTime(), currentLoader)) return false;
  // The shot was never made: the striker may not be pulled while the turn passes.
  isPlayerTurn = false;
  return true;
}

// ---------------------------------------------------------------- a verdict on this device

void MatchController::ShowFoulMessage() {
  PlaySound(AudioManager::PLAY_FOUL);
  hud.ShowFoulPanel();
}

engine::Vec3 MatchController::BoardPointOf(const engine::Object* hudElement) const {
  std::optional<engine::Vec2> screen = hudElement ? engine::UiSystem::CentreOf(*hudElement) : std::nullopt;
  if (!screen) return kBoardCentre;
  engine::Vec2 p = engine::Camera::ScreenToWorld(*screen);
  return {p.x, p.y, 0};
}

void MatchController::DestroyPuck(engine::Object* piece) {
  auto* color = piece->GetComponent<PuckColor>();
  if (!color) return;
  std::erase_if(pucks, [color](const Puck& p) { return p.puckcolor == color; });
  if (color->suit == PuckColor::RED && redPuckOffline) {
    engine::Object* copy = runtime().Instantiate(redPuckOffline, piece->Position());
    queenPuck = copy->Ref();
    if (auto* animator = copy->GetComponent<PuckAnimator>()) animator->AnimateQueen(BoardPointOf(hud.QueenSlot(OnBottom())));
    runtime().Destroy(piece);
    return;
  }
  engine::Image* icon = hud.ScoreIcon(color->suit == PuckColor::WHITE);
  if (auto* animator = piece->GetComponent<PuckAnimator>())
    animator->AnimatePuckToScore(BoardPointOf(icon ? icon->object() : nullptr));
}

void MatchController::ReturnToCentre(engine::Object& piece) {
  if (auto* animator = piece.GetComponent<PuckAnimator>()) animator->AnimatePuck(kBoardCentre);
}

void MatchController::PutPieceOnBoard(const engine::Template& tmpl) {
  if (!tmpl) {
    engine::Log::Error("%s: no piece template to put on the board", TypeName());
    return;
  }
  StrikerMover* mover = ShootingMover();
  engine::Vec3 at = mover ? mover->object()->Position() : kBoardCentre;
  engine::Object* piece = runtime().Instantiate(tmpl, at);
  auto* body = piece->GetComponent<engine::RigidBody2D>();
  auto* color = piece->GetComponent<PuckColor>();
  if (!body || !color) {
    engine::Log::Error("%s: template '%s' is not a piece", TypeName(), tmpl.name.c_str());
    return;
  }
  // It starts off the board, by the slider: it passes through the rim and the pieces until it lies at the centre.
  if (auto* collider = piece->GetComponent<engine::CircleCollider2D>()) {
    collider->SetTrigger(true);
    collider->SetColliderEnabled(false);
  }
  ReturnToCentre(*piece);
  pucks.emplace_back(body, color);
}

void MatchController::PutPenaltyPiece(PuckColor::Color color) {
  PutPieceOnBoard(color == PuckColor::WHITE ? whitePuck : blackPuck);
}

void MatchController::RespawnQueen(const char* text) {
  PutPieceOnBoard(redPuck);
  hud.ShowQueenMessage(OnBottom(), text);
  if (engine::Object* copy = queenPuck.Get()) runtime().Destroy(copy);
  queenPuck = {};
}

void MatchController::ShowQueenCovered(const char* text) {
  if (engine::Object* copy = queenPuck.Get())
    if (auto* sprite = copy->GetComponent<engine::SpriteRenderer>()) sprite->tint = engine::Color::White();
  hud.ShowQueenMessage(OnBottom(), text);
}

void MatchController::MoveStrikerHandlerToCenter() {
  if (StrikerMover* mover = ShootingMover()) mover->AnimateStrikerHandlerToCenter();
}

// ---------------------------------------------------------------- buttons

void MatchController::OnQuitClicked() {
  PlaySound(AudioManager::PLAY_CLICK);
  hud.ShowQuitDialog(true);
}

void MatchController::OnCancelQuitClicked() {
  PlaySound(AudioManager::PLAY_CLICK);
  hud.ShowQuitDialog(false);
}

void MatchController::LeaveAndGoHome() {
  PlaySound(AudioManager::PLAY_CLICK);
  if (AudioManager* audio = AudioManager::getInstance()) audio->StopSound(AudioManager::GAME_OVER);
  GoBackToMenu();
}

void MatchController::GoBackToMenu() {
  if (AudioManager* audio = AudioManager::getInstance()) audio->StopSound(AudioManager::PLAY_TICK);
  runtime().LoadScene("menu");
}

void MatchController::ShareScore() {
  PlaySound(AudioManager::PLAY_CLICK);
  engine::Device::ShareText(std::string(kShareText) + shareUrl);
}

}  // namespace game
