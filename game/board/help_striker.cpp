/*
 * Runs the tutorial's practice shot on top of StrikerAim's aiming. Awake finds the guide and the
 * motion watcher, Release launches the striker, and Update then waits for it to stop and tells the
 * guide.
 */
#include "game/board/help_striker.h"

#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/board/help_guide.h"
#include "game/board/offline_striker_animator.h"

namespace game {

void HelpStriker::Awake() {
  gameManager = HelpGuide::Of(runtime());
  strikerHandler = GetComponent<OfflineStrikerAnimator>();
  StrikerAim::Awake();
  audioEnabled = true;  // the practice shot is always heard
}

bool HelpStriker::MayPull() const { return canStrike && gameManager && gameManager->MayAim(); }

void HelpStriker::ShowAim(bool shown) {
  StrikerAim::ShowAim(shown);
  if (shown && gameManager) gameManager->HideDragDown();
}

void HelpStriker::Release() {
  // Also guards the lines below: past this test gameManager is not null.
  if (!MayPull()) return;
  isMoving = true;
  gameManager->PlayerStriked();
  HideAim();
  if (strikerHandler) strikerHandler->isMoving = true;
  DisableBallTrigger();
  if (ballRB->isKinematic()) ballRB->SetBodyType(engine::BodyType::Dynamic);
  ballRB->SetVelocity(shotForce);
}

void HelpStriker::Update() {
  StrikerAim::Update();
  // isMoving is cleared before the report, so HelpComplete is heard once per shot and not in each
  // frame at rest.
  if (isMoving && ballRB->velocity().Magnitude() == 0) {
    isMoving = false;
    if (gameManager) gameManager->HelpComplete();
  }
}

void HelpStriker::Publish(nlohmann::json& fields) const {
  StrikerAim::Publish(fields);
  engine::PublishFields(fields, *this, engine::Field("isMoving", &HelpStriker::isMoving));
}

}  // namespace game
