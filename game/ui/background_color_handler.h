#pragma once
// BackgroundColorHandler: on the backdrop sprite, once at scene start, stretches the picture to cover the screen
// by its aspect (10 x 16, 9 x 18 at exactly 1:2, 10 x 20 taller, 12 x 16 from 3:4 on, in background units) and
// shows the picture and tint of the city chosen in the menu. A city outside the six leaves the picture as it is
// and draws the gradient of colorA (top) into colorB (bottom) in its place instead.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/color.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// One background unit in board units: at every row of the table the picture still covers the screen.
inline constexpr float kBackgroundUnit = 0.63f;

engine::Vec2 BackgroundScaleFor(float aspect);

class BackgroundColorHandler : public engine::Component {
 public:
  CARROM_COMPONENT("BackgroundColorHandler")

  engine::Color colorADelhi = engine::Color::Hex(0xfff0dcff);
  engine::Color colorADubai = engine::Color::Hex(0xfff6e0ff);
  engine::Color colorALondon = engine::Color::Hex(0xe4ecffff);
  engine::Color colorAThailand = engine::Color::Hex(0xdcfff2ff);
  engine::Color colorASydney = engine::Color::Hex(0xdcf2ffff);
  engine::Color colorANewyork = engine::Color::Hex(0xe8e0ffff);
  engine::Color colorA = engine::Color::Hex(0xc9733aff), colorB = engine::Color::Hex(0x5a1c22ff);
  // The picture's size at scale 1, in board units (the backdrop art is 1080 x 1920 at 200 pixels a unit).
  engine::Vec2 pictureSize{5.4f, 9.6f};

  void Awake() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  void DrawGradient(engine::SpriteRenderer& picture);

  engine::Vec2 scale_{};
  bool gradient_ = false;
};

}  // namespace game
