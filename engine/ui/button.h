#pragma once
// A clickable UI element. A click is a press and a release both inside the button (the UiSystem decides, with
// the topmost-hit rule); a non-interactable button ignores the pointer, and a press that turns into a scroll
// drag is no click. Listeners run in the order added, in the input phase of the frame. The button plays no
// sound itself. While pressed or disabled it tints every Graphic on its object and below it (image and label), a
// disabled one to half brightness and partly see-through.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/color.h"

namespace engine {

class Button : public Component {
 public:
  CARROM_COMPONENT("Button")

  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.8f, 0.8f, 0.8f, 1};
  Color disabledColor{0.5f, 0.5f, 0.5f, 0.6f};
  std::vector<std::function<void()>> onClick;

  void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
  void Click();  // runs the listeners now
  bool isPressed() const { return pressed_; }
  Color CurrentTint() const;

  void OnDisable() override { pressed_ = false; }
  void Publish(nlohmann::json& fields) const override;

 private:
  friend class UiSystem;
  bool pressed_ = false;
  int clicks_ = 0;
};

}  // namespace engine
