/*
 * Ties StrikerAim's pull to the board's controller, which is asked before a pull and told of the
 * shot before the striker moves.
 */
#include "game/board/offline_striker.h"

#include "engine/core/runtime.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/board/offline_striker_animator.h"
#include "game/board/board_controller.h"

namespace game {

void OfflineStriker::Awake() {
  gameManager = BoardController::Of(runtime());
  strikerHandler = GetComponent<OfflineStrikerAnimator>();
  StrikerAim::Awake();
}

bool OfflineStriker::MayPull() const {
  return canStrike && gameManager && gameManager->MayPull(*object());
}

void OfflineStriker::Release() {
  // Asked again at release, as the answer may have changed during the pull.
  if (!MayPull()) return;
  gameManager->ShotReleased(*object());
  HideAim();
  if (strikerHandler) strikerHandler->isMoving = true;
  DisableBallTrigger();
  // A kinematic body would not be deflected by contacts.
  if (ballRB->isKinematic()) ballRB->SetBodyType(engine::BodyType::Dynamic);
  ballRB->SetVelocity(shotForce);
}

}  // namespace game
