#pragma once
// A UI picture: the sprite (an image asset by name) stretched over the object's rect, or a plain rectangle of
// `color` when sprite is empty (panels, dimmers). With `filled`, only the radial part given by fillAmount shows:
// from the top, clockwise (turn loaders, timers).
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  CARROM_COMPONENT("Image")

  std::string sprite;
  bool filled = false;
  float fillAmount = 1;  // 0..1, used when filled
  bool preserveAspect = false;  // fit the sprite inside the rect, centred, keeping its proportions

  void Draw(Renderer& renderer, const UiRect& rect, Color tint, float alpha) override;
  void Publish(nlohmann::json& fields) const override;
};

}  // namespace engine
