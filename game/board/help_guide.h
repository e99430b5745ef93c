#pragma once
// The tutorial's guide, as the tutorial striker and slider see it: they tell it when the player has done each
// step and ask it whether the striker may be aimed. The tutorial scene's controller implements it; no board
// component names that controller.
#include "engine/core/component.h"

namespace game {

class HelpGuide : public engine::Component {
 public:
  // May the striker be grabbed for a pull? Not before the player has slid it with the slider.
  virtual bool MayAim() const = 0;
  // Every frame while the player drags the slider's knob.
  virtual void HideDragHelp() = 0;
  // The player let go of the knob after dragging it.
  virtual void ShowDragHelp() = 0;
  // Every frame while the pull is long enough to shoot.
  virtual void HideDragDown() = 0;
  // The practice shot was released.
  virtual void PlayerStriked() = 0;
  // The practice shot's striker has come to rest.
  virtual void HelpComplete() = 0;

  // The scene's guide, or nullptr.
  static HelpGuide* Of(const engine::Runtime& rt);
};

}  // namespace game
