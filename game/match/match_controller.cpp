#include "game/match/match_controller.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ads_manager_new.h"
#include "game/board/board_physics.h"
#include "game/board/free_spot.h"
#include "game/board/offline_striker_animator.h"
#include "game/board/puck_animator.h"
#include "game/board/striker_aim.h"
#include "game/board/striker_mover.h"
#include "game/board/striker_picture.h"
#include "game/profile/audio_manager.h"
#include "game/profile/level_manager.h"
#include "game/profile/profile_keys.h"

namespace game {

namespace {
constexpr engine::Vec3 kBoardCentre{0, 0, 0};

// A missing slider is only a warning: the result is then null, and the methods here that use a
// slider test for that.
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
  // Without a level manager a turn lasts 60 seconds.
  return levels ? levels->turnTime : 60.0f;
}
}  // namespace

void MatchController::Awake() {
  downStrikerMover = SliderNamed(*this, "strikerMoverDown");
  upStrikerMover = SliderNamed(*this, "strikerMoverUp");
  // The win score follows from the number of slots, so `puckPositions` must be filled before
  // Awake.
  SetWinScore(WinScoreOfLayout(static_cast<int>(puckPositions.size())));
}

// ---------------------------------------------------------------- layout

void MatchController::InstantiatePucks() {
  for (CarromCoin* slot : puckPositions) {
    engine::Object* piece = runtime().Instantiate(slot->piece, slot->object()->Position());
    auto* body = piece->GetComponent<engine::RigidBody2D>();
    auto* color = piece->GetComponent<PuckColor>();
    // Only an object with both a body and a colour enters `pucks`; a wrong template is logged and
    // the layout goes on.
    if (!body || !color) {
      engine::Log::Error("%s: template '%s' is not a piece", TypeName(), slot->piece.name.c_str());
      continue;
    }
    pucks.emplace_back(body, color);
  }
  // Read once here and kept, so that the second striker gets the same picture later.
  strikerIndex_ = keys::kStriker.Get();
  PrepareStriker(playerStriker, downStrikerMover, playerStrikerAnimator, strikerIndex_);
}

void MatchController::InstantiateOpponetStriker() {
  PrepareStriker(opponentStriker, upStrikerMover, opponentStrikerAnimator, strikerIndex_);
}

// Both strikers of one device show the striker equipped on it.
void MatchController::PrepareStriker(engine::Object* striker, StrikerMover* mover,
                                     OfflineStrikerAnimator*& animator, int strikerIndex) {
  if (!striker) return;
  if (auto* sprite = striker->GetComponent<engine::SpriteRenderer>()) ShowStrikerPicture(*sprite, strikerIndex);
  // Written through the reference into the caller's field, which stays as it was when there is no
  // striker.
  animator = striker->GetComponent<OfflineStrikerAnimator>();
  if (auto* collider = striker->GetComponent<engine::CircleCollider2D>()) collider->SetColliderEnabled(true);
  if (mover) mover->SetStriker(striker, strikerIndex);
}

void MatchController::SetSliderEnabled(StrikerMover* mover, bool enabled) {
  if (!mover) return;
  const engine::Color tint = enabled ? enabledColor : disabledColor;
  if (auto* knob = mover->GetComponent<engine::SpriteRenderer>()) knob->tint = tint;
  // The strip is found by name: the slider "strikerMoverDown" belongs with
  // "strikerMoverDownStrip". A scene without one just skips the tint.
  if (engine::Object* strip = runtime().Find(mover->object()->name + "Strip"))
    if (auto* sprite = strip->GetComponent<engine::SpriteRenderer>()) sprite->tint = tint;
  if (auto* collider = mover->GetComponent<engine::CircleCollider2D>()) collider->SetColliderEnabled(enabled);
}

// ---------------------------------------------------------------- the board's reports

// The winning shot may have earned another shot; the striker still glides back, but the match is over. A striker
// still gliding home may not start a shot whatever the flag says (it starts set, before the first glide ends),
// and a striker parked at its rest point never may.
bool MatchController::ShooterReady(const engine::Object* striker) const {
  if (!isPlayerTurn || isGameOver || !striker || striker != ShootingStriker()) return false;
  if (hud.quitPanel && hud.quitPanel->activeSelf()) return false;  // no aim under the dialog
  auto* watcher = striker->GetComponent<OfflineStrikerAnimator>();
  // A striker without the animator counts as being at home.
  return !watcher || !watcher->GlidingHome();
}

bool MatchController::MayPlaceStriker(const engine::CircleCollider2D* strikerCollider) const {
  // Without a collider the question is about the striker whose turn it is.
  return ShooterReady(strikerCollider ? strikerCollider->object() : ShootingStriker());
}

bool MatchController::MayPull(const engine::Object& striker) const { return ShooterReady(&striker); }

void MatchController::ShotReleased(engine::Object&) {
  // Blocks a second shot until StrikerHome sets the flag again. The clock stops too, so the turn
  // cannot time out while the pieces are rolling.
  isPlayerTurn = false;
  clock.Stop();
}

void MatchController::Pocketed(engine::Object* object, PuckColor::Color color) {
  GoaledColor(GoaledPuck(object, color));
}

// Set for whichever striker arrives; ShooterReady still compares with ShootingStriker, so the
// other one stays blocked.
void MatchController::StrikerHome(engine::Object&) { isPlayerTurn = true; }

bool MatchController::AnyPieceMoving() const { return AnyPuckMoving(pucks); }

// Returns true only when the time has run out, after the turn has been ended here; the caller then
// has to pass it on.
bool MatchController::TickTurnClock() {
  const float turnTime = TurnTime();
  switch (clock.Tick(runtime().FixedTime(), turnTime, currentLoader != nullptr)) {
    case TurnClock::State::Stopped:
      return false;
    case TurnClock::State::Running:
      // The fill is a share of the turn: at 60 seconds a turn, 0.25 is shown as 15 seconds left.
      if (clock.fillAmount > 0) hud.ShowTimeLeft(*currentLoader, clock.fillAmount, clock.fillAmount * turnTime);
      return false;
    case TurnClock::State::TimedOut:
      break;
  }
  EndTurnUnshot();
  return true;
}

void MatchController::EndTurnUnshot() {
  isPlayerTurn = false;
  // A pull may be under way when the time runs out, so it is ended along with the turn.
  if (engine::Object* striker = ShootingStriker())
    if (auto* aim = striker->GetComponent<StrikerAim>()) aim->EndPull();
}

// ---------------------------------------------------------------- a verdict on this device

void MatchController::ApplyFoul(const std::string& detail) {
  if (foulDetail) foulDetail->text = detail;
  PlaySound(AudioManager::PLAY_FOUL);
  hud.ShowFoulPanel();
}

engine::Vec3 MatchController::BoardPointOf(const engine::Object* hudElement) const {
  std::optional<engine::Vec2> screen = hudElement ? engine::UiSystem::CentreOf(*hudElement) : std::nullopt;
  // An element that is absent or has no centre on screen gives the board's centre, so the flights
  // still have a goal.
  if (!screen) return kBoardCentre;
  engine::Vec2 p = engine::Camera::ScreenToWorld(*screen);
  return {p.x, p.y, 0};
}

void MatchController::ApplyCredit(engine::Object* piece, PuckColor::Color colour, engine::Vec3 at, bool left,
                                  int score) {
  engine::Object* flying = piece;
  if (!flying) {
    const engine::Template& copy = TemplateOf(colour);
    if (!copy) return;
    flying = runtime().Instantiate(copy, at);
    if (auto* collider = flying->GetComponent<engine::CircleCollider2D>()) collider->SetColliderEnabled(false);
  }
  engine::Image* icon = hud.ScoreIcon(left);
  if (auto* animator = flying->GetComponent<PuckAnimator>())
    animator->AnimatePuckToScore(BoardPointOf(icon ? icon->object() : nullptr));
  hud.ShowScore(left, score);
  PlaySound(AudioManager::PLAY_POINT_SCORED);
}

void MatchController::CreditOnBoard(engine::Object& piece, bool left, int score) {
  auto* color = piece.GetComponent<PuckColor>();
  if (!color) return;
  std::erase_if(pucks, [color](const Puck& p) { return p.puckcolor == color; });
  ApplyCredit(&piece, color->suit, piece.Position(), left, score);
}

void MatchController::ApplyQueenTaken(engine::Vec3 at, bool left) {
  if (!redPuckOffline) return;
  engine::Object* copy = runtime().Instantiate(redPuckOffline, at);
  queenPuck = copy->Ref();
  if (auto* animator = copy->GetComponent<PuckAnimator>()) animator->AnimateQueen(BoardPointOf(hud.QueenSlot(left)));
}

void MatchController::TakeQueenForCover(engine::Object& queen) {
  std::erase_if(pucks, [&queen](const Puck& p) { return p.piece().Get() == &queen; });
  ApplyQueenTaken(queen.Position(), OnBottom());
  runtime().Destroy(&queen);
}

void MatchController::ApplyLostPoint(bool left, int score) { hud.ShowScore(left, score); }

// The free spot nearest the centre: a piece on its way back counts where it will lie.
engine::Vec3 MatchController::ReturnSpotFor(const engine::Object& piece) const {
  constexpr float kRadius = board_physics::kPieceNativeRadius * board_physics::kPieceScale;
  std::vector<Disc> taken;
  for (const Puck& p : pucks) {
    engine::Object* other = p.piece().Get();
    if (!other || other == &piece) continue;
    auto* animator = other->GetComponent<PuckAnimator>();
    if (animator && animator->animatePuck.running) continue;  // flying to a score icon
    // A gliding piece is taken at its goal rather than its present position, so pieces returned by
    // the same verdict do not pick the same spot.
    engine::Vec2 at = animator && animator->animateStriker.running ? animator->end.xy() : other->Position().xy();
    taken.push_back({at, kRadius});
  }
  // Limiting the centre to the surface half less one radius keeps the whole disc on the surface.
  engine::Vec2 spot = FreeSpotNearCentre(taken, kRadius, board_physics::kSurfaceHalf - kRadius);
  return {spot.x, spot.y, 0};
}

void MatchController::ApplyReturn(engine::Object& piece, engine::Vec3 spot) {
  if (auto* collider = piece.GetComponent<engine::CircleCollider2D>()) {
    collider->SetTrigger(true);
    collider->SetColliderEnabled(false);
  }
  if (auto* animator = piece.GetComponent<PuckAnimator>()) animator->AnimatePuck(spot);
}

const engine::Template& MatchController::TemplateOf(PuckColor::Color color) const {
  return color == PuckColor::WHITE ? whitePuck : color == PuckColor::BLACK ? blackPuck : redPuck;
}

engine::Object* MatchController::CreatePiece(PuckColor::Color color, engine::Vec3 at) {
  const engine::Template& tmpl = TemplateOf(color);
  if (!tmpl) {
    engine::Log::Error("%s: no piece template to put on the board", TypeName());
    return nullptr;
  }
  engine::Object* piece = runtime().Instantiate(tmpl, at);
  auto* body = piece->GetComponent<engine::RigidBody2D>();
  auto* suit = piece->GetComponent<PuckColor>();
  if (!body || !suit) {
    engine::Log::Error("%s: template '%s' is not a piece", TypeName(), tmpl.name.c_str());
    return nullptr;
  }
  pucks.emplace_back(body, suit);
  return piece;
}

engine::Vec3 MatchController::PieceEntry() const {
  StrikerMover* mover = ShootingMover();
  return mover ? mover->object()->Position() : kBoardCentre;
}

// It starts off the board, by the slider, and glides to the centre.
void MatchController::PutPieceOnBoard(PuckColor::Color color) {
  if (engine::Object* piece = CreatePiece(color, PieceEntry())) ReturnToCentre(*piece);
}

void MatchController::RespawnQueen(const char* text) {
  PutPieceOnBoard(PuckColor::RED);
  ApplyQueenBack(OnBottom(), text);
}

void MatchController::ApplyQueenBack(bool left, const char* text) {
  hud.ShowQueenMessage(left, text);
  DropQueenCopy();
}

void MatchController::DropQueenCopy() {
  if (engine::Object* copy = queenPuck.Get()) runtime().Destroy(copy);
  queenPuck = {};
}

void MatchController::ApplyQueenCovered(bool left, const char* text) {
  if (engine::Object* copy = queenPuck.Get())
    if (auto* sprite = copy->GetComponent<engine::SpriteRenderer>()) sprite->tint = engine::Color::White();
  hud.ShowQueenMessage(left, text);
}

void MatchController::MoveStrikerHandlerToCenter() {
  if (StrikerMover* mover = ShootingMover()) mover->AnimateStrikerHandlerToCenter();
}

// ---------------------------------------------------------------- buttons

void MatchController::OnQuitClicked() {
  PlaySound(AudioManager::PLAY_CLICK);
  // While the quit panel is active ShooterReady refuses any aim; the turn clock is not stopped by
  // this method itself.
  hud.ShowQuitDialog(true);
  QuitDialogShown(true);
}

void MatchController::OnCancelQuitClicked() {
  PlaySound(AudioManager::PLAY_CLICK);
  hud.ShowQuitDialog(false);
  QuitDialogShown(false);
}

void MatchController::OnBackKey() {
  if (hud.quitPanel && hud.quitPanel->activeSelf())
    OnCancelQuitClicked();
  else
    OnQuitClicked();
}

void MatchController::LeaveAndGoHome() {
  PlaySound(AudioManager::PLAY_CLICK);
  // The game over sound is stopped here and the ticking in GoBackToMenu, so neither plays on in
  // the menu.
  if (AudioManager* audio = AudioManager::getInstance()) audio->StopSound(AudioManager::GAME_OVER);
  GoBackToMenu();
}

void MatchController::GoBackToMenu() {
  if (AudioManager* audio = AudioManager::getInstance()) audio->StopSound(AudioManager::PLAY_TICK);
  runtime().LoadScene("menu");
  if (AdsManager_new* ads = AdsManager_new::getInstance()) {
    ads->ShowInterstitial();
    ads->showBannerAd();
  }
}

void MatchController::ShareScore() {
  PlaySound(AudioManager::PLAY_CLICK);
  // The address is appended directly, so any space or line break between the two has to be part of
  // `kShareText`.
  engine::Device::ShareText(std::string(kShareText) + shareUrl);
}

}  // namespace game
