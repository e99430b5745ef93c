/*
 * Turns a pull on the striker into a shot force and draws the aim for it. Update() takes the pull
 * from the pointer, while HoldAt() and LetGo() let a hand drive the same path; both go through
 * Pull(), which computes shotForce, shows or hides the aim and places the dots. A visible aim is
 * what makes letting go a shot, so a pull too short to show it ends without Release(). Apart from
 * that, trigger events block the striker while it overlaps a piece during placement.
 */
#include "game/board/striker_aim.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "game/board/sound_setting.h"

namespace game {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

namespace {
void SetSprite(engine::Object* o, const std::string& sprite) {
  if (auto* r = o->GetComponent<engine::SpriteRenderer>()) r->sprite = sprite;
}
}  // namespace

void StrikerAim::Awake() {
  source = GetComponent<engine::AudioSource>();
  audioEnabled = SoundSettingOn();
  ball = object();
  // Child order matters: child 0 is the touch area whose name PointerOnTouchArea() looks for,
  // child 1 the arrow that Pull() scales.
  ballClick = ball->GetChild(0);
  arrow = ball->GetChild(1);
  circleCollider2d = GetComponent<engine::CircleCollider2D>();
  spriteRender = GetComponent<engine::SpriteRenderer>();
  ballRB = GetComponent<engine::RigidBody2D>();
  if (usingHelpGesture) helpGesture = runtime().Find("Help Gesture");
  if (!trajectoryDots) return;
  trajectoryDots->transform.localScale = {initialDotSize, initialDotSize, trajectoryDots->transform.localScale.z};
  // The dots are collected once. Later loops take the smaller of numberOfDots and dots.size(), so
  // raising numberOfDots afterwards adds none.
  int count = std::min<int>(numberOfDots, static_cast<int>(trajectoryDots->ChildCount()));
  for (int i = 0; i < count; ++i) {
    dots.push_back(trajectoryDots->GetChild(i));
    if (!dotSprite.empty()) SetSprite(dots.back(), dotSprite);
  }
  trajectoryDots->SetActive(false);
}

// Drops the pull without a shot, whether pointer or hand held it.
void StrikerAim::EndPull() {
  ballIsClicked = ballIsClicked2 = handHeld_ = false;
  HideAim();
}

// Also the test for a shot: while trajectoryDots is null this is false, and letting go does not
// call Release().
bool StrikerAim::AimShown() const { return trajectoryDots && trajectoryDots->activeSelf(); }

void StrikerAim::EnableOrDisableDots(bool state) {
  if (trajectoryDots) trajectoryDots->SetActive(state);
}

void StrikerAim::ResetTrajectoryDotPositions() {
  int count = std::min<int>(numberOfDots, static_cast<int>(dots.size()));
  for (int i = 0; i < count; ++i) dots[i]->SetPosition({0, 0, 0});
}

// Once solid, the striker no longer counts as overlapping anything in Overlaps().
void StrikerAim::DisableBallTrigger() {
  circleCollider2d->SetTrigger(false);
  if (audioEnabled && source) source->Play();
}

void StrikerAim::HideAim() {
  EnableOrDisableDots(false);
  if (arrow) arrow->SetActive(false);
  ResetTrajectoryDotPositions();
}

void StrikerAim::ShowAim(bool shown) {
  if (shown) {
    EnableOrDisableDots(true);
    if (arrow) arrow->SetActive(true);
  } else {
    HideAim();
    // Pull() makes the body kinematic when grabWhileMoving is set. Since a short pull ends without
    // Release(), the body has to become dynamic again here.
    if (ballRB->isKinematic()) ballRB->SetBodyType(engine::BodyType::Dynamic);
  }
}

void StrikerAim::HideAimWhileMoving() {
  if (AimShown()) HideAim();
}

void StrikerAim::SetBlocked(bool blocked) {
  canStrike = !blocked;
  spriteRender->tint = blocked ? disabledColor : enabledColor;
}

void StrikerAim::Update() {
  numberOfDots = std::min(numberOfDots, kMaxDots);
  if (usingHelpGesture && helpGesture) helpGesture->SetPosition(ballPos);

  // ballIsClicked2 latches the pull, so the pointer may leave the touch area once pulling has
  // begun.
  ballIsClicked = ballIsClicked2 || (touchable && PointerOnTouchArea() && TouchAllowed());

  Vec2 v = ballRB->velocity();
  if (v.SqrMagnitude() <= kRestSpeedSquared) {
    // Slow creep is cut to exactly zero, because the atRest test below accepts nothing else.
    ballRB->SetVelocity({0, 0});
    idleTimer -= runtime().DeltaTime();
  } else {
    HideAimWhileMoving();
  }
  if (usingHelpGesture && idleTimer <= 0) SetHelpGestureInactive(true);
  // Must precede Pull(), which measures the pull from ballPos.
  ballPos = ball->Position();

  if (changeSpriteAfterStart && !dotSprite.empty()) {
    int count = std::min<int>(numberOfDots, static_cast<int>(dots.size()));
    for (int i = 0; i < count; ++i) SetSprite(dots[i], dotSprite);
  }

  bool atRest = ballRB->velocity() == Vec2{0, 0};
  // This also skips the pointer's release, so lifting the pointer cannot fire a shot that a hand
  // is aiming.
  if (handHeld_) return;  // the pointer has no say while a hand holds the striker
  if (Input::GetMouseButton() && ballIsClicked && (atRest || grabWhileMoving) && MayPull()) {
    engine::Vec2 finger = engine::Camera::ScreenToWorld(Input::mousePosition());
    Pull({finger.x, finger.y, 0});
  }

  if (Input::GetMouseButtonUp() && ballIsClicked) {
    // The latch is cleared even when no aim is shown; bringing the finger back close to the
    // striker thus cancels the pull.
    ballIsClicked2 = false;
    if (AimShown()) Release();
  }
}

// Returns false and changes nothing when the striker may not be pulled now. Call it again with
// each new finger position; LetGo() ends the hold.
bool StrikerAim::HoldAt(Vec3 finger) {
  bool atRest = ballRB->velocity() == Vec2{0, 0};
  if (!(atRest || grabWhileMoving) || !MayPull()) return false;
  handHeld_ = true;
  // The call does not depend on Update() having run, so ballPos is refreshed before Pull() uses
  // it.
  ballPos = ball->Position();
  Pull(finger);
  return true;
}

void StrikerAim::LetGo() {
  // Without a preceding successful HoldAt() there is nothing to release, and a pointer's pull
  // stays untouched.
  if (!handHeld_) return;
  handHeld_ = false;
  ballIsClicked2 = false;
  if (AimShown()) Release();
}

void StrikerAim::SetHelpGestureInactive(bool inactive) {
  if (auto* animator = helpGesture ? helpGesture->GetComponent<engine::Animator>() : nullptr)
    animator->SetBool("Inactive", inactive);
}

// Runs for every frame or call of a pull and recomputes everything from the current finger, so
// nothing adds up between calls.
void StrikerAim::Pull(Vec3 finger) {
  ballIsClicked2 = true;
  if (usingHelpGesture) {
    idleTimer = idleTime;
    SetHelpGestureInactive(false);
  }
  fingerPos = finger;
  if (grabWhileMoving) {
    ballRB->SetVelocity({0, 0});
    ballRB->SetBodyType(engine::BodyType::Kinematic);
  }
  // Points from the finger to the striker, so the shot goes opposite to the pull.
  ballFingerDiff = ballPos - fingerPos;
  // A longer pull keeps its direction and is cut to kMaxPull: at twice that length the factor is
  // 0.5.
  if (ballFingerDiff.Magnitude() * ballFingerDiff.Magnitude() > kMaxPull * kMaxPull)
    ballFingerDiff = ballFingerDiff * (kMaxPull / ballFingerDiff.Magnitude());
  // Each axis has its own power. A difference of (0.5, 1) with both powers at 10 gives (5, 10);
  // unequal powers would turn the shot away from the pull line.
  shotForce = {ballFingerDiff.x * shootingPowerX, ballFingerDiff.y * shootingPowerY};

  // The arrow starts at scale 1 and stops growing at 7. With a gain of 2, a pull of 1.5 gives 4.
  float s = std::min(IndicatorGain() * ballFingerDiff.Magnitude() + 1, 7.0f);
  if (arrow) arrow->transform.localScale = {s, s, 1};

  ShowAim(ballFingerDiff.xy().Magnitude() > kMinPull);
  PlaceDots();
}

// Sets the dots on a straight line from the striker along shotForce, one fixed time step as the
// unit. With dotSeparation 2 and dotShift 1, say, the first three lie at 1, 3 and 5 units.
void StrikerAim::PlaceDots() {
  float t = engine::Runtime::kFixedDeltaTime;
  int count = std::min<int>(numberOfDots, static_cast<int>(dots.size()));
  for (int i = 0; i < count; ++i) {
    float k = dotSeparation * static_cast<float>(i) + dotShift;
    x1 = ballPos.x + shotForce.x * t * k;
    y1 = ballPos.y + shotForce.y * t * k;
    dots[i]->SetPosition({x1, y1, dots[i]->Position().z});
  }
}

bool StrikerAim::PointerOnTouchArea() const {
  if (!ballClick) return false;
  // Every collider under the pointer counts: a piece lying under the touch area must not hide the striker.
  Vec2 pointer = engine::Camera::ScreenToWorld(Input::mousePosition());
  for (engine::Collider2D* hit : runtime().Service<engine::PhysicsWorld>().OverlapPointAll(pointer))
    if (hit->object()->name == ballClick->name) return true;
  return false;
}

void StrikerAim::OnTriggerEnter2D(engine::Collider2D* other) {
  // The slack makes a piece that barely touches count as blocking already; the exit test uses
  // none.
  if (other->object()->tag == "Puck" && Overlaps(*other, kContactSlack)) SetBlocked(true);
}

void StrikerAim::OnTriggerExit2D(engine::Collider2D* other) {
  // Overlaps() is also false for a striker that has turned solid, so an exit event then unblocks
  // it.
  if (other->object()->tag == "Puck" && !Overlaps(*other, 0)) SetBlocked(false);
}

bool StrikerAim::Overlaps(const engine::Collider2D& piece, float slack) const {
  // Only a striker being placed (a trigger) has overlaps of its own; the touch area's are never its own.
  const engine::CircleCollider2D* own = circleCollider2d;
  auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&piece);
  if (!circle || !circle->colliderEnabled() || !own || !own->colliderEnabled() || !own->isTrigger) return false;
  // With radii 0.2 and 0.15 and a slack of 0.01, centres closer than 0.36 overlap. Squares are
  // compared, which spares a root.
  float reach = own->WorldRadius() + circle->WorldRadius() + slack;
  return (own->WorldCenter() - circle->WorldCenter()).SqrMagnitude() < reach * reach;
}

CARROM_PUBLISH(StrikerAim, CARROM_FIELD(canStrike), CARROM_FIELD(shootingPowerX), CARROM_FIELD(shootingPowerY),
               CARROM_FIELD(numberOfDots), CARROM_FIELD(dotSeparation), CARROM_FIELD(dotShift),
               CARROM_FIELD(ballIsClicked2), CARROM_FIELD(ballFingerDiff), CARROM_FIELD(shotForce),
               engine::Field("aimShown", &StrikerAim::AimShown),
               engine::Field("indicatorShown", [](const Self& a) { return a.arrow && a.arrow->activeSelf(); }),
               engine::Field("indicatorScale",
                             [](const Self& a) { return a.arrow ? a.arrow->transform.localScale.x : 0.0f; }),
               CARROM_FIELD(audioEnabled))

}  // namespace game
