#pragma once
// The live input of a window: SDL events become the frame's pointer, back key, text and quit request. The first
// finger down, or the left mouse button, is the primary pointer (other fingers are ignored until it lifts);
// positions are in the renderer's logical (reference) pixels. Escape and the Android back key are the back key;
// Backspace arrives in the text as U+0008; closing the window asks the game to quit.
#include <SDL.h>

#include "engine/input/input.h"

namespace engine {

class SdlInputSource : public InputSource {
 public:
  void Sample(Runtime& rt, InputFrame& frame) override;

 private:
  Vec2 FingerPosition(const SDL_TouchFingerEvent& e) const;

  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
};

}  // namespace engine
