/*
 * Describes a sprite as JSON: its name and an r, g, b, a array.
 */
#include "engine/render/sprite_renderer.h"

#include <nlohmann/json.hpp>

namespace engine {

void SpriteRenderer::Describe(nlohmann::json& entry) const {
  entry["sprite"] = sprite;
  entry["tint"] = {tint.r, tint.g, tint.b, tint.a};
}

}  // namespace engine
