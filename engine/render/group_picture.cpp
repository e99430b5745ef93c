#include "engine/render/group_picture.h"

#include <algorithm>

namespace engine {

void GroupPicture::Reset() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  area_ = {};
  held_.clear();
}

void GroupPicture::ForgetTexture(SDL_Texture* texture) {
  if (std::any_of(held_.begin(), held_.end(), [texture](const SpriteDraw& d) { return d.texture == texture; }))
    held_.clear();
}

bool GroupPicture::Holds(const std::vector<SpriteDraw>& draws, size_t from, size_t count) const {
  return count - from == held_.size() && count <= draws.size() &&
         std::equal(held_.begin(), held_.end(), draws.begin() + static_cast<std::ptrdiff_t>(from),
                    [](const SpriteDraw& held, const SpriteDraw& d) { return held.SameUnfaded(d); });
}

bool GroupPicture::Show(SDL_Renderer* r, const std::vector<SpriteDraw>& draws, size_t from, size_t count,
                        SDL_Color clear, Uint8 opacity, SpriteLayer::Seed base) {
  OutputArea area = OutputArea::Of(r);
  if (!(area == area_)) {
    Reset();
    area_ = area;
  }
  if (!Holds(draws, from, count)) {
    held_.clear();
    if (!texture_)
      texture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, area_.outputW, area_.outputH);
    if (!texture_ || SDL_SetRenderTarget(r, texture_) != 0) return false;
    area_.Enter(r);
    size_t start = from;
    if (base.texture && base.count > from && base.count <= count) {
      SDL_SetTextureBlendMode(base.texture, SDL_BLENDMODE_NONE);
      SDL_SetTextureAlphaMod(base.texture, 255);
      area_.CopyWhole(r, base.texture);
      start = base.count;
    } else {
      SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
      SDL_RenderClear(r);
    }
    for (size_t i = start; i < count; ++i) Issue(r, draws[i]);
    covered_ = from > 0;
    for (size_t i = from; i < count; ++i) {
      held_.push_back(draws[i]);
      held_.back().group = 255;
    }
    SDL_SetRenderTarget(r, nullptr);  // back to the screen's viewport and scale
  }
  // At full opacity a plain copy: a software renderer blends an opaque image at full opacity the slow way.
  SDL_SetTextureBlendMode(texture_, opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(texture_, opacity);
  area_.CopyWhole(r, texture_);
  return true;
}

SpriteLayer::Seed GroupPicture::SeedFor(SDL_Renderer* r, const std::vector<SpriteDraw>& draws) const {
  if (!texture_ || held_.empty() || !(OutputArea::Of(r) == area_)) return {};
  // Where what it holds begins: at the start, or at the draw that covers everything before it.
  auto at = covered_ ? std::find(draws.begin(), draws.end(), held_.front()) : draws.begin();
  if (draws.end() - at < static_cast<std::ptrdiff_t>(held_.size()) || !std::equal(held_.begin(), held_.end(), at))
    return {};
  return {texture_, static_cast<size_t>(at - draws.begin()) + held_.size()};
}

}  // namespace engine
