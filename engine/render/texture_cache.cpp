#include "engine/render/texture_cache.h"

#include "engine/core/log.h"
#include "engine/render/image_file.h"
#include "engine/render/image_prefetch.h"

namespace engine {
namespace {

bool Opaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (SDL_MUSTLOCK(s)) return false;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) return false;
  }
  return true;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, ImagePrefetch* prefetch) : renderer_(renderer), prefetch_(prefetch) {
  SDL_RendererInfo info;
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

TextureCache::~TextureCache() {
  for (auto& [name, entry] : entries_) {
    if (entry.native.texture) SDL_DestroyTexture(entry.native.texture);
    if (entry.source) SDL_FreeSurface(entry.source);
    for (Scaled& s : entry.scaled)
      if (s.info.texture) SDL_DestroyTexture(s.info.texture);
  }
}

TextureInfo TextureCache::Make(SDL_Surface* surface, const std::string& name) {
  TextureInfo info;
  if (!surface) return info;
  info.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  info.width = surface->w;
  info.height = surface->h;
  if (info.texture) {
    info.opaque = Opaque(surface);
    SDL_SetTextureBlendMode(info.texture, info.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(info.texture, SDL_ScaleModeLinear);
  } else {
    Log::Error("render: cannot make a texture of '%s': %s", name.c_str(), SDL_GetError());
  }
  return info;
}

TextureCache::Entry& TextureCache::Find(const std::string& name) {
  auto it = entries_.find(name);
  if (it != entries_.end()) return it->second;
  SDL_Surface* surface = prefetch_ ? prefetch_->Take(name) : nullptr;
  if (!surface) surface = LoadImage(name);
  Entry entry{Make(surface, name), nullptr, {}};
  // Kept for pre-scaling, so that the file is not decoded again.
  if (surface && software_ && surface->w * surface->h >= kPrescaleArea)
    entry.source = surface;
  else if (surface)
    SDL_FreeSurface(surface);
  return entries_.emplace(name, std::move(entry)).first->second;
}

const TextureInfo& TextureCache::Get(const std::string& name) { return Find(name).native; }

const TextureInfo& TextureCache::Sized(const std::string& name, int w, int h) {
  Entry& entry = Find(name);
  const TextureInfo& native = entry.native;
  if (!software_ || !native.texture || w <= 0 || h <= 0 || (w == native.width && h == native.height) ||
      native.width * native.height < kPrescaleArea)
    return native;
  for (const Scaled& s : entry.scaled)
    if (s.w == w && s.h == h) return s.info;
  if (!entry.source) return native;
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!scaled) return native;
  if (SDL_SoftStretchLinear(entry.source, nullptr, scaled, nullptr) != 0) {
    SDL_FreeSurface(scaled);
    return native;
  }
  entry.scaled.push_back({w, h, Make(scaled, name)});
  SDL_FreeSurface(scaled);
  return entry.scaled.back().info;
}

}  // namespace engine
