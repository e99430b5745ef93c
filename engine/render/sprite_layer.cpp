#include "engine/render/sprite_layer.h"

#include <algorithm>

namespace engine {
namespace {

size_t CommonPrefix(const std::vector<SpriteDraw>& a, const std::vector<SpriteDraw>& b) {
  return static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

}  // namespace

void SpriteLayer::Reset() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  cached_.clear();
  previous_.clear();
}

size_t SpriteLayer::Begin(SDL_Renderer* r, const std::vector<SpriteDraw>& draws, SDL_Color clear) {
  size_t still = CommonPrefix(draws, previous_);
  previous_ = draws;
  bool valid = CommonPrefix(draws, cached_) == cached_.size();
  if (!valid || still > cached_.size()) {
    if (still == 0 || !Redraw(r, draws, still, clear)) {
      cached_.clear();
      return 0;
    }
  }
  if (cached_.empty()) return 0;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r, texture_, nullptr, nullptr);
  return cached_.size();
}

bool SpriteLayer::Redraw(SDL_Renderer* r, const std::vector<SpriteDraw>& draws, size_t count, SDL_Color clear) {
  // Still draws only ever join the end of a valid layer, so they can be drawn on top of what it holds.
  bool extend = !cached_.empty() && CommonPrefix(draws, cached_) == cached_.size();
  if (!texture_) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0) return false;
    texture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture_) return false;
    extend = false;
  }
  if (SDL_SetRenderTarget(r, texture_) != 0) return false;
  if (!extend) {
    cached_.clear();
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(r);
  }
  for (size_t i = cached_.size(); i < count; ++i) Issue(r, draws[i]);
  cached_.assign(draws.begin(), draws.begin() + static_cast<std::ptrdiff_t>(count));
  SDL_SetRenderTarget(r, nullptr);
  return true;
}

}  // namespace engine
