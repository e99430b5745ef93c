/*
 * Ends each strike of the challenge with the glide steps of OfflineStrikerAnimator: Update
 * finishes or advances the back glide, then checks whether a strike has come to rest.
 */
#include "game/board/master_strike_striker_animator.h"

#include "engine/physics/circle_collider_2d.h"
#include "game/board/board_controller.h"

namespace game {

void MasterStrikeStrikerAnimator::Awake() {
  OfflineStrikerAnimator::Awake();
  RegisterMethod("MoveBackStrikerFromHole", [this] { MoveBackStrikerFromHole(); });
}

void MasterStrikeStrikerAnimator::MoveBackStrikerFromHole() {
  // Needed first: MoveBackStriker does not lift the position freeze that the pocket set.
  ResetStrikerColor();
  MoveBackStriker();
}

void MasterStrikeStrikerAnimator::Update() {
  EndBackGlideIfDone();
  StepGlide(animateStriker, Home());
  if (!isMoving || !AllBodiesStopped()) return;
  isMoving = false;
  if (circlecollider->colliderEnabled()) {
    EnableOrDisableCollider(true);
    MoveBackStriker();
  } else {
    Invoke("MoveBackStrikerFromHole", 1);
  }
  if (gamemanager) gamemanager->ShotSettled(0);
}

}  // namespace game
