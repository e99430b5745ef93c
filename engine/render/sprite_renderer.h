#pragma once
// Draws a sprite (an image asset by name) centred on its object, in board units: the image's pixel size divided
// by kPixelsPerUnit, times the object's world scale, turned by its world rotation. Higher order draws later (on
// top); equal orders draw in creation order. Inactive objects and disabled renderers are not drawn.
#include <string>

#include "engine/core/component.h"
#include "engine/render/color.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  CARROM_COMPONENT("SpriteRenderer")
  static constexpr float kPixelsPerUnit = 200;

  std::string sprite;  // asset name, e.g. "piece_white.png"; empty draws nothing
  Color tint = Color::White();
  int order = 0;

  void Describe(nlohmann::json& entry) const override;
};

}  // namespace engine
