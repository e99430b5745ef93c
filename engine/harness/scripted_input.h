#pragma once
// The input source of headless runs: pointer events that the script queued for this frame, plus drags in
// progress (press, evenly spaced moves over the drag's length, release). Positions are given in board units
// (converted with the main camera when the event happens) or in screen pixels.
#include <deque>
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
  std::vector<Pending> queued_;
  std::vector<Drag> drags_;
  Vec2 last_{};
  bool back_ = false, quit_ = false;
  std::string text_;
};

}  // namespace engine
