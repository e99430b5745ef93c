#include "engine/render/texture_cache.h"

#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/render/asset_folders.h"

namespace engine {

TextureCache::~TextureCache() {
  for (auto& [name, info] : entries_)
    if (info.texture) SDL_DestroyTexture(info.texture);
}

const TextureInfo& TextureCache::Get(const std::string& name) {
  auto it = entries_.find(name);
  if (it != entries_.end()) return it->second;
  TextureInfo info;
  if (auto path = AssetFolders::Resolve(name)) {
    if (SDL_Surface* surface = IMG_Load(path->c_str())) {
      info.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      info.width = surface->w;
      info.height = surface->h;
      SDL_FreeSurface(surface);
      if (info.texture) {
        SDL_SetTextureBlendMode(info.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(info.texture, SDL_ScaleModeLinear);
      } else {
        Log::Error("render: cannot make a texture of '%s': %s", name.c_str(), SDL_GetError());
      }
    } else {
      Log::Error("render: cannot read image '%s': %s", path->c_str(), IMG_GetError());
    }
  } else {
    Log::Error("render: no image named '%s' in the asset folders", name.c_str());
  }
  return entries_.emplace(name, info).first->second;
}

}  // namespace engine
