#pragma once
// One copy of a board image onto the screen, worked out before it is issued: what to copy, where, with which
// tint, blending and turn. Two equal draws put the same pixels on the same screen.
#include <SDL.h>

namespace engine {

struct SpriteDraw {
  SDL_Texture* texture = nullptr;
  SDL_FRect dst{};
  SDL_Color tint{255, 255, 255, 255};
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  double angle = 0;  // SDL degrees, clockwise on screen
  SDL_RendererFlip flip = SDL_FLIP_NONE;

  bool operator==(const SpriteDraw& o) const {
    return texture == o.texture && dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h &&
           tint.r == o.tint.r && tint.g == o.tint.g && tint.b == o.tint.b && tint.a == o.tint.a &&
           blend == o.blend && angle == o.angle && flip == o.flip;
  }
};

// Sets the texture's tint and blending and copies it; the plain copy when it is neither turned nor flipped.
void Issue(SDL_Renderer* renderer, const SpriteDraw& draw);

}  // namespace engine
