/*
 * Folds the source's events for a frame, in order, into flags and a position that game code reads
 * until the next frame. Whether the pointer is down carries over between frames.
 */
#include "engine/input/input.h"

#include "engine/core/runtime.h"

namespace engine {

void Input::BeginFrame(Runtime& rt) {
  InputFrame frame;
  if (source_) source_->Sample(rt, frame);
  if (observer_) observer_(rt, frame);
  pressed_ = released_ = false;
  for (const PointerEvent& e : frame.pointer) {
    position_ = e.screen;
    // A repeated press while down, or a release while up, only moves the position. Press, release,
    // press in one frame leaves pressed, released and held all true.
    if (e.kind == PointerEvent::Press && !down_) {
      down_ = true;
      pressed_ = true;
    } else if (e.kind == PointerEvent::Release && down_) {
      down_ = false;
      released_ = true;
    }
  }
  held_ = down_;
  back_ = frame.back;
  text_ = std::move(frame.text);
  if (frame.quit) rt.quitRequested = true;
}

Input& Input::Get() { return Runtime::Current()->Service<Input>(); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Get().pressed(); }
bool Input::GetMouseButton(int button) { return button == 0 && Get().held(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Get().released(); }
Vec2 Input::mousePosition() { return Get().position(); }
bool Input::BackPressed() { return Get().back(); }

}  // namespace engine
