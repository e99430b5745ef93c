#pragma once
// A runtime with scripted pointer input and helpers to build UI elements and drive frames by hand.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/harness/scripted_input.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

class UiFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  UiFixture() {
    auto source = std::make_unique<ScriptedInput>();
    input_ = source.get();
    rt_.Service<Input>().SetSource(std::move(source));
  }

  // An element with a plain image at `rect` (reference pixels, top-left corner and size).
  Object* Element(const std::string& name, UiRect rect, Object* parent = nullptr) {
    Object* o = rt_.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place({0, 0}, {rect.w, rect.h}, {rect.x, rect.y});
    o->AddComponent<Image>();
    return o;
  }

  void Press(Vec2 at) { Pointer(PointerEvent::Press, at); }
  void Move(Vec2 at) { Pointer(PointerEvent::Move, at); }
  void Release(Vec2 at) { Pointer(PointerEvent::Release, at); }
  void Pointer(PointerEvent::Kind kind, Vec2 at) {
    input_->Queue(kind, {at, true});
    rt_.Tick(kFrame);
  }
  void Type(const std::string& text) {
    input_->QueueText(text);
    rt_.Tick(kFrame);
  }
  UiSystem& ui() { return rt_.Service<UiSystem>(); }

  Runtime rt_;
  ScriptedInput* input_;
};

}  // namespace engine
