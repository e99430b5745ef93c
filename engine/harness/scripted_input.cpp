/*
 * Turns what the script queued, plus the drags in progress, into the pointer events, text and
 * flags of one frame. Queued events are emitted in order, then each drag adds its next move, and
 * the queue, text and flags are emptied so that nothing is delivered twice. The last scripted
 * position is kept between frames, because a release queued without a position happens there.
 */
#include "engine/harness/scripted_input.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"

namespace engine {

Vec2 ScriptPoint::ToScreen() const { return screen ? value : Camera::WorldToScreen(value); }

void ScriptedInput::Queue(PointerEvent::Kind kind, ScriptPoint at) { queued_.push_back({kind, at, false}); }

void ScriptedInput::QueueRelease() { queued_.push_back({PointerEvent::Release, {}, true}); }

void ScriptedInput::StartDrag(ScriptPoint from, ScriptPoint to, double startTime, double duration) {
  Queue(PointerEvent::Press, from);
  drags_.push_back({from, to, startTime, duration});
}

void ScriptedInput::Sample(Runtime& rt, InputFrame& frame) {
  if (live_) live_->Sample(rt, frame);
  for (const Pending& p : queued_) {
    Vec2 s = p.lastPosition ? last_ : p.at.ToScreen();
    frame.pointer.push_back({p.kind, s});
    last_ = s;
  }
  queued_.clear();
  double now = rt.UnscaledTime();
  for (auto it = drags_.begin(); it != drags_.end();) {
    if (now <= it->start + 1e-9) {  // the press of this drag happened this frame
      ++it;
      continue;
    }
    // A drag from 2.0 lasting 0.5 is at t 0.5 when the clock reads 2.25. A length of zero or less
    // completes on the first sample past its start, and a late frame is capped at the end point.
    double t = it->duration > 0 ? (now - it->start) / it->duration : 1.0;
    bool done = t >= 1.0 - 1e-9;
    // Moves are interpolated in screen space so a drag in pixels and one in board units behave alike.
    Vec2 a = it->from.ToScreen(), b = it->to.ToScreen();
    Vec2 s = a + (b - a) * static_cast<float>(done ? 1.0 : t);
    frame.pointer.push_back({PointerEvent::Move, s});
    if (done) frame.pointer.push_back({PointerEvent::Release, s});
    last_ = s;
    it = done ? drags_.erase(it) : it + 1;
  }
  frame.back = frame.back || back_;
  frame.quit = frame.quit || quit_;
  back_ = quit_ = false;
  frame.text += text_;
  text_.clear();
}

}  // namespace engine
