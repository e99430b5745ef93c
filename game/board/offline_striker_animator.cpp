/*
 * Watches a struck striker until the board rests, reports the shot, and moves the striker by three
 * glides: back to its base line, out to a rest point and in again. Release sets isMoving; each
 * Update ends finished glides, steps running ones, then looks for the end of a shot. A disabled
 * collider marks a pocketed striker, whose report waits 1 second.
 */
#include "game/board/offline_striker_animator.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_controller.h"

namespace game {

void OfflineStrikerAnimator::Awake() {
  ballRB = GetComponent<engine::RigidBody2D>();
  circlecollider = GetComponent<engine::CircleCollider2D>();
  ballRenderer = GetComponent<engine::SpriteRenderer>();
  source = GetComponent<engine::AudioSource>();
  gamemanager = BoardController::Of(runtime());
  restPositionTop = runtime().Find("RestPositionTop");
  restPositionBottom = runtime().Find("RestPositionBottom");
  RegisterMethod("HandleRoundComplete", [this] { HandleRoundComplete(); });
}

engine::Vec3 OfflineStrikerAnimator::RestPoint() const {
  engine::Object* rest = isMasterPlayer ? restPositionBottom : restPositionTop;
  // Without a rest marker the out glide simply leads to the home position.
  return rest ? rest->Position() : Home();
}

void OfflineStrikerAnimator::MoveStrikerIn() {
  animateStrikerIn.Start();
  // As a trigger the striker passes through pieces on its way, and pockets ignore it.
  EnableOrDisableCollider(true);
}

void OfflineStrikerAnimator::MoveStrikerOut() {
  animateStrikerOut.Start();
  EnableOrDisableCollider(true);
}

void OfflineStrikerAnimator::MoveBackStriker() {
  ballRenderer->tint = engine::Color::White();
  object()->transform.localScale = {kStrikerScale, kStrikerScale, kStrikerScale};
  ballRB->SetVelocity({0, 0});
  EnableOrDisableCollider(true);
  animateStriker.Start();
}

void OfflineStrikerAnimator::EnableOrDisableCollider(bool trigger) { circlecollider->SetTrigger(trigger); }

void OfflineStrikerAnimator::ResetStrikerColor() {
  // Lifts the pocket's freeze, without which the striker could not be launched again. The collider
  // stays off until a back or out glide ends.
  ballRB->SetConstraints(engine::Constraints::None);
  ballRenderer->tint = engine::Color::White();
  object()->transform.localScale = {kStrikerScale, kStrikerScale, kStrikerScale};
}

void OfflineStrikerAnimator::HandleRoundComplete() {
  ResetStrikerColor();
  MoveStrikerOut();
  if (gamemanager) gamemanager->ShotSettled(2);
}

bool OfflineStrikerAnimator::HasStartedController() const { return gamemanager && gamemanager->InCharge(); }

float OfflineStrikerAnimator::StrikerSpeed() const { return ballRB->velocity().Magnitude(); }

bool OfflineStrikerAnimator::AllBodiesStopped() const {
  // With no controller in charge, only the striker's own speed counts.
  if (HasStartedController() && gamemanager->AnyPieceMoving()) return false;
  return StrikerSpeed() == 0;
}

void OfflineStrikerAnimator::EndBackGlideIfDone() {
  // The test is strictly greater: with a length of 1 and steps of 0.25, the fourth step lands on
  // the target, the fifth stays there, and the next frame ends the glide.
  if (!animateStriker.TimeUp()) return;
  animateStriker.running = false;
  circlecollider->SetColliderEnabled(true);
  if (gamemanager) gamemanager->StrikerHome(*object());
}

void OfflineStrikerAnimator::StepGlide(Glide& glide, engine::Vec3 target) {
  if (glide.running) object()->SetPosition(glide.Step(object()->Position(), target, runtime().DeltaTime()));
}

void OfflineStrikerAnimator::UpdateGlides() {
  EndBackGlideIfDone();
  if (animateStrikerOut.TimeUp()) {
    animateStrikerOut.running = false;
    // Also cancels a back glide still under way, which would pull the striker off its rest point;
    // that glide then never reports StrikerHome.
    animateStriker.running = false;
    circlecollider->SetColliderEnabled(true);
  }
  if (animateStrikerIn.TimeUp()) {
    animateStrikerIn.running = false;
    if (gamemanager) gamemanager->StrikerHome(*object());
  }
  StepGlide(animateStriker, Home());
  StepGlide(animateStrikerOut, RestPoint());
  StepGlide(animateStrikerIn, Home());
}

void OfflineStrikerAnimator::Update() {
  UpdateGlides();
  if (isMoving && AllBodiesStopped()) {
    // Cleared before either branch, so one shot is reported once and the wait for
    // HandleRoundComplete does not queue it again.
    isMoving = false;
    if (circlecollider->colliderEnabled()) {
      EnableOrDisableCollider(true);
      if (gamemanager) gamemanager->ShotSettled(2);
    } else {
      Invoke("HandleRoundComplete", 1);
    }
  }
  // Tested in each frame apart from isMoving, so the sound is cut when the striker rests, even
  // while pieces still roll.
  if (StrikerSpeed() == 0 && source && source->isPlaying()) source->Stop();
}

CARROM_PUBLISH(OfflineStrikerAnimator, CARROM_FIELD(isMoving), CARROM_FIELD(isMasterPlayer),
               CARROM_FIELD_AS(animateStriker, Glide::Running), CARROM_FIELD_AS(animateStrikerOut, Glide::Running),
               CARROM_FIELD_AS(animateStrikerIn, Glide::Running))

}  // namespace game
