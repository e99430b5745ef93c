/*
 * Starts the close animation whenever the object is enabled and reports the end by a timed call,
 * so `closeSeconds` must match the animation's length.
 */
#include "game/match/curtain_animator.h"

#include "engine/ui/animator.h"
#include "game/match/match_controller.h"

namespace game {

void CurtainAnimator::Awake() {
  RegisterMethod("CurtainClosed", [this] { CurtainClosed(); });
}

void CurtainAnimator::OnEnable() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("close");
  Invoke("CurtainClosed", closeSeconds);
}

void CurtainAnimator::CurtainClosed() {
  if (offlinemanager) offlinemanager->CurtainClosed();
}

}  // namespace game
