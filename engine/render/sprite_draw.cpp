/*
 * Puts one prepared draw on the renderer's current target.
 */
#include "engine/render/sprite_draw.h"

namespace engine {

void Issue(SDL_Renderer* renderer, const SpriteDraw& d) {
  // Tint and blending are state of the shared texture, so they are set before each copy.
  SDL_SetTextureColorMod(d.texture, d.tint.r, d.tint.g, d.tint.b);
  SDL_SetTextureAlphaMod(d.texture, d.tint.a);
  SDL_SetTextureBlendMode(d.texture, d.blend);
  if (d.flip == SDL_FLIP_NONE && d.angle == 0)
    SDL_RenderCopyF(renderer, d.texture, nullptr, &d.dst);
  else
    SDL_RenderCopyExF(renderer, d.texture, nullptr, &d.dst, d.angle, nullptr, d.flip);
}

}  // namespace engine
