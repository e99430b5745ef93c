#pragma once
// On the closing curtain of the game-over panel: when the panel is shown the curtain's "close" animation plays
// (an Animator trigger on the same object), and once it has closed, `closeSeconds` later, CurtainClosed() tells
// the match controller, which then shows the home and share buttons.
#include "engine/core/component.h"

namespace game {

class MatchController;

class CurtainAnimator : public engine::Component {
 public:
  CARROM_COMPONENT("CurtainAnimator")

  MatchController* offlinemanager = nullptr;  // set in the scene
  float closeSeconds = 1;                     // the length of the curtain's "close" animation

  void CurtainClosed();

  void Awake() override;
  void OnEnable() override;
};

}  // namespace game
