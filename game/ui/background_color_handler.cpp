#include "game/ui/background_color_handler.h"

#include <iterator>
#include <nlohmann/json.hpp>

#include "assets/asset_names.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/published_fields.h"
#include "engine/render/sprite_renderer.h"
#include "game/ui/aspect_ration_handler.h"
#include "game/profile/level_manager.h"

namespace game {

engine::Vec2 BackgroundScaleFor(float aspect) {
  if (aspect < 0.5f) return {10, 20};
  if (aspect == 0.5f) return {9, 18};
  if (aspect < 0.75f) return {10, 16};
  return {12, 16};
}

void BackgroundColorHandler::Awake() {
  scale_ = BackgroundScaleFor(ScreenAspect());
  object()->transform.localScale = {scale_.x * kBackgroundUnit / pictureSize.x,
                                    scale_.y * kBackgroundUnit / pictureSize.y, 1};
  auto* picture = GetComponent<engine::SpriteRenderer>();
  LevelManager* levels = LevelManager::getInstance();
  int city = levels ? static_cast<int>(levels->city) : 0;
  const engine::Color tints[] = {colorADelhi, colorADubai, colorALondon, colorAThailand, colorASydney, colorANewyork};
  gradient_ = city < 0 || city >= static_cast<int>(std::size(tints));
  if (!picture) return;
  if (gradient_) {
    DrawGradient(*picture);
    return;
  }
  picture->sprite = std::string(assets::kBackgrounds[city]);
  picture->tint = tints[city];
}

// colorA at the top fading into colorB at the bottom, over the picture's whole area: a plain colorB layer under
// the ramp tinted colorA. The picture keeps its own colour; it is the gradient that shows.
void BackgroundColorHandler::DrawGradient(engine::SpriteRenderer& picture) {
  const std::pair<std::string_view, engine::Color> layers[] = {{assets::kWhite, colorB},
                                                               {assets::kGradientRamp, colorA}};
  const engine::Vec2 pixels[] = {{16, 16}, {16, 256}};  // the two sprites' sizes
  for (size_t i = 0; i < std::size(layers); ++i) {
    engine::Object* layer = runtime().CreateObject(std::string("Gradient") + (i == 0 ? "B" : "A"), object());
    auto* sprite = layer->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = std::string(layers[i].first);
    sprite->tint = layers[i].second;
    sprite->order = picture.order;
    const float unit = engine::SpriteRenderer::kPixelsPerUnit;
    layer->transform.localScale = {pictureSize.x * unit / pixels[i].x, pictureSize.y * unit / pixels[i].y, 1};
  }
  picture.SetEnabled(false);
}

// The gradient colours only while the gradient is drawn.
CARROM_PUBLISH(BackgroundColorHandler, engine::Field("scale", &BackgroundColorHandler::scale_),
               engine::Field("_ColorA",
                             [](const Self& h) { return h.gradient_ ? std::optional(h.colorA) : std::nullopt; }),
               engine::Field("_ColorB",
                             [](const Self& h) { return h.gradient_ ? std::optional(h.colorB) : std::nullopt; }))

}  // namespace game
