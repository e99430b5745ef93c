#include "engine/render/texture_cache.h"

#include "engine/core/log.h"
#include "engine/render/image_file.h"
#include "engine/render/image_prefetch.h"

namespace engine {
namespace {

bool Opaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  // Such a surface cannot be read without locking it; answering false only means that the image is
  // blended.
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
  return Variant(entry, name, w, h, {255, 255, 255, 255});
}

const TextureInfo& TextureCache::SizedTinted(const std::string& name, int w, int h, SDL_Color& tint) {
  Entry& entry = Find(name);
  const TextureInfo& native = entry.native;
  bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
  if (white || tint.a != 255 || !software_ || !native.texture || !native.opaque || w <= 0 || h <= 0 ||
      native.width * native.height < kPrescaleArea)
    return Sized(name, w, h);
  const TextureInfo& tinted = Variant(entry, name, w, h, {tint.r, tint.g, tint.b, 255});
  if (tinted.texture != native.texture) tint = {255, 255, 255, tint.a};
  return tinted;
}

const TextureInfo& TextureCache::Variant(Entry& entry, const std::string& name, int w, int h, SDL_Color tint) {
  auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  for (Scaled& s : entry.scaled)
    if (s.w == w && s.h == h && same(s.tint, tint)) {
      s.used = true;
      return s.info;
    }
  SDL_Surface* made = Resample(entry, name, w, h, tint);
  if (!made) return entry.native;
  entry.scaled.push_back({w, h, Make(made, name), true, tint});
  entry.resized = true;
  SDL_FreeSurface(made);
  return entry.scaled.back().info;
}

SDL_Surface* TextureCache::Resample(Entry& entry, const std::string& name, int w, int h, SDL_Color tint) {
  if (!entry.source) entry.source = LoadImage(name);
  if (!entry.source) return nullptr;
  SDL_Surface* sized = nullptr;
  if (w != entry.source->w || h != entry.source->h) {
    sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sized || SDL_SoftStretchLinear(entry.source, nullptr, sized, nullptr) != 0) {
      SDL_FreeSurface(sized);
      return nullptr;
    }
  }
  if (tint.r == 255 && tint.g == 255 && tint.b == 255) return sized;
  // The copy the renderer makes of a tinted opaque image: the same blit, made once.
  SDL_Surface* from = sized ? sized : entry.source;
  SDL_Surface* tinted = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_SetSurfaceColorMod(from, tint.r, tint.g, tint.b);
  bool ok = tinted && SDL_BlitSurface(from, nullptr, tinted, nullptr) == 0;
  SDL_SetSurfaceColorMod(from, 255, 255, 255);
  SDL_FreeSurface(sized);
  if (!ok) {
    SDL_FreeSurface(tinted);
    return nullptr;
  }
  return tinted;
}

void TextureCache::EndFrame() {
  for (auto& [name, entry] : entries_) {
    if (entry.resized) {
      // Growing or shrinking: the sizes it has passed through are not asked for again.
      std::erase_if(entry.scaled, [this](const Scaled& s) {
        if (!s.used && s.info.texture) {
          SDL_DestroyTexture(s.info.texture);
          freed_.push_back(s.info.texture);
        }
        return !s.used;
      });
    } else if (entry.source) {
      SDL_FreeSurface(entry.source);  // its sizes have settled
      entry.source = nullptr;
    }
    entry.resized = false;
    for (Scaled& s : entry.scaled) s.used = false;
  }
}

int64_t TextureCache::PixelBytes() const {
  // Four bytes a pixel, multiplied in 64 bits: 1080 x 1920 comes to 8294400.
  auto bytes = [](int w, int h) { return int64_t{4} * w * h; };
  int64_t total = 0;
  for (const auto& [name, entry] : entries_) {
    if (entry.native.texture) total += bytes(entry.native.width, entry.native.height);
    if (entry.source) total += bytes(entry.source->w, entry.source->h);
    for (const Scaled& s : entry.scaled) total += bytes(s.w, s.h);
  }
  return total;
}

}  // namespace engine
