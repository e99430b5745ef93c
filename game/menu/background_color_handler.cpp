/*
 * Fits the backdrop to the screen through the transform's scale, then settles whether a city's
 * picture and tint or the gradient is in use. gradient_ keeps that choice for the published colour
 * fields.
 */
#include "game/menu/background_color_handler.h"

#include <iterator>
#include <nlohmann/json.hpp>

#include "assets/asset_names.h"
#include "engine/core/object.h"
#include "engine/core/published_fields.h"
#include "engine/render/sprite_renderer.h"
#include "game/menu/aspect_ration_handler.h"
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
  // Dividing by the picture's own size turns a target size into a factor: a scale of 10 x 16 gives
  // 6.3 / 5.4 = 1.167 across and 10.08 / 9.6 = 1.05 down.
  object()->transform.localScale = {scale_.x * kBackgroundUnit / pictureSize.x,
                                    scale_.y * kBackgroundUnit / pictureSize.y, 1};
  auto* picture = GetComponent<engine::SpriteRenderer>();
  LevelManager* levels = LevelManager::getInstance();
  int city = levels ? static_cast<int>(levels->city) : 0;
  // The order matters: the city's number picks both the tint here and the picture in kBackgrounds.
  const engine::Color tints[] = {colorADelhi, colorADubai, colorALondon, colorAThailand, colorASydney, colorANewyork};
  gradient_ = city < 0 || city >= static_cast<int>(std::size(tints));
  if (gradient_ || !picture) return;
  picture->sprite = std::string(assets::kBackgrounds[city]);
  picture->tint = tints[city];
}

// The gradient colours only while the gradient is drawn.
CARROM_PUBLISH(BackgroundColorHandler, engine::Field("scale", &BackgroundColorHandler::scale_),
               engine::Field("_ColorA",
                             [](const Self& h) { return h.gradient_ ? std::optional(h.colorA) : std::nullopt; }),
               engine::Field("_ColorB",
                             [](const Self& h) { return h.gradient_ ? std::optional(h.colorB) : std::nullopt; }))

}  // namespace game
