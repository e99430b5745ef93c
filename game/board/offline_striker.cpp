#include "game/board/offline_striker.h"

#include "engine/core/runtime.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/board/offline_striker_animator.h"
#include "game/match/offline_game_manager.h"

namespace game {

void OfflineStriker::Awake() {
  gameManager = runtime().FindObjectOfType<OfflineGameManager>();
  strikerHandler = GetComponent<OfflineStrikerAnimator>();
  StrikerAim::Awake();
}

bool OfflineStriker::MayPull() const {
  // A winning shot may still earn the striker its glide home; the match is over all the same.
  return canStrike && gameManager && gameManager->isPlayerTurn && !gameManager->isGameOver;
}

void OfflineStriker::Release() {
  if (!MayPull()) return;
  gameManager->isPlayerTurn = false;
  gameManager->FinishTurn();
  HideAim();
  if (strikerHandler) strikerHandler->isMoving = true;
  DisableBallTrigger();
  if (ballRB->isKinematic()) ballRB->SetBodyType(engine::BodyType::Dynamic);
  ballRB->SetVelocity(shotForce);
}

}  // namespace game
