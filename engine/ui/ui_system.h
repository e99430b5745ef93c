#pragma once
// The UI service: routes the primary pointer to buttons, input fields and scroll views, feeds typed text to the
// focused field, and draws every UI element over the board (called by the Renderer). Created by the first
// RectTransform. Pointer positions are screen layout pixels (Screen): the 1080 x 1920 layout grown to the
// screen's shape, which a window scales to fit.
//
// Draw order is hierarchy order: root objects in creation order, each object before its children, children in
// order. Hit testing takes the topmost (last drawn) active Graphic with raycastTarget whose rect holds the point,
// skipping faded-out subtrees and what a scroll view clips away; the press then goes to the nearest Button,
// InputField and ScrollView at or above that element.
#include <optional>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/system.h"
#include "engine/render/color.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Button;
class Graphic;
class InputField;
class Renderer;
class ScrollView;

class UiSystem : public System {
 public:
  explicit UiSystem(Runtime& rt) : rt_(rt) {}
  int Order() const override { return -50; }  // after the input is sampled, before any Update
  void BeginFrame(Runtime& rt) override;

  void Draw(Renderer& renderer);

  // The UI element under a point, or nullptr: board touch code ignores presses that land on the UI.
  Object* ElementAt(Vec2 point) const;
  Object* ElementUnderPointer() const;
  bool IsPointerOverUi() const { return ElementUnderPointer() != nullptr; }

  InputField* focused() const;
  void Focus(InputField* field);  // nullptr: no field has the focus

  // The centre of an object's UI rect, when it has one.
  static std::optional<Vec2> CentreOf(const Object& object);

 private:
  // How faded an element is: its alpha (all the alphas at and above it), and, under a group that fades as one,
  // the group's opacity and the alpha of the element within the group.
  struct Fade {
    float alpha = 1;
    float group = 1;
    float inGroup = 1;
  };
  struct Visit {
    Object* object;
    const RectTransform* rect;
    UiRect area;
    UiRect clip;
    Fade fade;
    Color tint;  // the state colours of the buttons at and above it
  };
  // Calls fn(const Visit&) for every drawn element, in drawing order (defined in the .cpp, its only user).
  template <class Fn>
  void Walk(Fn&& fn) const;
  template <class Fn>
  void WalkFrom(Object* o, UiRect clip, Fade fade, Color tint, Fn& fn) const;
  void Press(Vec2 at);
  void Release(Vec2 at);
  void DrawCaret(Renderer& renderer);

  Runtime& rt_;
  ObjectRef pressedButton_, scroll_, focused_;
  Vec2 pressAt_{}, last_{};
  bool dragging_ = false;
};

}  // namespace engine
