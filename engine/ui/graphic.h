#pragma once
// Base of the UI elements that draw something (Image, Text). The UiSystem draws them in hierarchy order and
// asks them to take pointer hits when raycastTarget is set.
#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Renderer;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Draws into rect; tint (a button's state colour) and alpha (the subtree's) multiply color.
  virtual void Draw(Renderer& renderer, const UiRect& rect, Color tint, float alpha) = 0;

 protected:
  Color Final(Color tint, float alpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
  }
};

}  // namespace engine
