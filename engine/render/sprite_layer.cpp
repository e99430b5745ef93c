#include "engine/render/sprite_layer.h"

#include <algorithm>

namespace engine {
namespace {

size_t CommonPrefix(const std::vector<SpriteDraw>& a, const std::vector<SpriteDraw>& b) {
  return static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

// The window's own pixel format where the renderer can draw into it, so that the copy to the screen is a
// plain copy rather than a conversion of every pixel.
Uint32 ScreenFormat(SDL_Renderer* r) {
  SDL_Window* window = SDL_RenderGetWindow(r);
  Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
  SDL_RendererInfo info;
  if (format != SDL_PIXELFORMAT_UNKNOWN && SDL_GetRendererInfo(r, &info) == 0)
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
      if (info.texture_formats[i] == format) return format;
  return SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

void SpriteLayer::Reset() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  area_ = {};
  cached_.clear();
  previous_.clear();
  holdFrames_ = 0;
}

void SpriteLayer::ForgetTexture(SDL_Texture* texture) {
  auto uses = [texture](const SpriteDraw& d) { return d.texture == texture; };
  if (std::any_of(cached_.begin(), cached_.end(), uses)) cached_.clear();  // redrawn whole when next used
  for (SpriteDraw& d : previous_)
    if (uses(d)) d.texture = nullptr;  // matches no draw of a live texture
}

size_t SpriteLayer::Begin(SDL_Renderer* r, const std::vector<SpriteDraw>& draws, size_t limit, SDL_Color clear,
                          Seed seed) {
  OutputArea area = OutputArea::Of(r);
  if (!(area == area_)) {
    Reset();
    area_ = area;
  }
  size_t still = std::min(CommonPrefix(draws, previous_), limit);
  previous_ = draws;
  size_t kept = CommonPrefix(draws, cached_);
  bool valid = kept == cached_.size() && kept <= limit;
  // A draw it held has changed: one that changes now and then (a countdown, a blinking mark) would have the
  // layer redrawn whole each time, so for a while it grows no further than the draws before it. A group that
  // starts fading only cuts it short.
  if (kept < std::min(cached_.size(), limit)) {
    holdAt_ = still;
    holdFrames_ = kHoldFrames;
  } else if (holdFrames_ > 0) {
    --holdFrames_;
  }
  size_t wanted = holdFrames_ > 0 ? std::min(still, holdAt_) : still;
  if (!valid || wanted > cached_.size()) {
    if (wanted == 0 || !Redraw(r, draws, wanted, clear, seed)) {
      cached_.clear();
      return 0;
    }
  }
  if (cached_.empty()) return 0;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  area_.CopyWhole(r, texture_);
  return cached_.size();
}

bool SpriteLayer::Redraw(SDL_Renderer* r, const std::vector<SpriteDraw>& draws, size_t count, SDL_Color clear,
                         Seed seed) {
  // Still draws only ever join the end of a valid layer, so they can be drawn on top of what it holds.
  bool extend = !cached_.empty() && cached_.size() <= count && CommonPrefix(draws, cached_) == cached_.size();
  if (!texture_) {
    texture_ = SDL_CreateTexture(r, ScreenFormat(r), SDL_TEXTUREACCESS_TARGET, area_.outputW, area_.outputH);
    if (!texture_) return false;
    extend = false;
  }
  if (SDL_SetRenderTarget(r, texture_) != 0) return false;
  // The screen's viewport and scale, so that each draw is placed and clipped exactly as on the screen (the
  // software renderer scales a sprite that crosses the target's edge differently from one the viewport clips).
  area_.Enter(r);
  if (seed.texture && seed.count <= count && seed.count > (extend ? cached_.size() : 0)) {
    SDL_SetTextureBlendMode(seed.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(seed.texture, 255);
    area_.CopyWhole(r, seed.texture);
    cached_.assign(draws.begin(), draws.begin() + static_cast<std::ptrdiff_t>(seed.count));
  } else if (!extend) {
    cached_.clear();
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(r);
  }
  // What an opaque background or panel covers is not drawn.
  for (size_t i = std::max(cached_.size(), FirstShown(draws, count, area_.logicalW, area_.logicalH)); i < count; ++i)
    Issue(r, draws[i]);
  cached_.assign(draws.begin(), draws.begin() + static_cast<std::ptrdiff_t>(count));
  SDL_SetRenderTarget(r, nullptr);  // back to the screen's viewport and scale
  return true;
}

}  // namespace engine
