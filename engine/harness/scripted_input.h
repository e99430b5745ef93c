#pragma once
// The input source of scripted runs: pointer events that the script queued for this frame, plus drags in
// progress (press, evenly spaced moves over the drag's length, release). Positions are given in board units
// (converted with the main camera when the event happens) or in screen pixels. In a window run the live input
// comes first in each frame and the script's events follow it, so a script plays in a window too.
#include <deque>
#include <memory>
#include <vector>

#include "engine/input/input.h"

namespace engine {

struct ScriptPoint {
  Vec2 value;
  bool screen = false;  // value is in pixels
  Vec2 ToScreen() const;
};

class ScriptedInput : public InputSource {
 public:
  void Queue(PointerEvent::Kind kind, ScriptPoint at);
  void QueueRelease();
  void QueueBack() { back_ = true; }
  void QueueQuit() { quit_ = true; }  // as closing the window: the run ends after this frame
  void QueueText(std::string text) { text_ += text; }
  void StartDrag(ScriptPoint from, ScriptPoint to, double startTime, double duration);
  // The live source sampled before the script in every frame; nullptr for none (headless).
  void SetLive(std::unique_ptr<InputSource> live) { live_ = std::move(live); }
  void Sample(Runtime& rt, InputFrame& frame) override;

 private:
  struct Pending {
    PointerEvent::Kind kind;
    ScriptPoint at;
    bool lastPosition;  // a release where the pointer is
  };
  struct Drag {
    ScriptPoint from, to;
    double start, duration;
  };
  std::unique_ptr<InputSource> live_;
  std::vector<Pending> queued_;
  std::vector<Drag> drags_;
  Vec2 last_{};
  bool back_ = false, quit_ = false;
  std::string text_;
};

}  // namespace engine
