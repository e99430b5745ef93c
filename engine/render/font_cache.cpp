/*
 * Looks fonts up by name and size, and on a miss starts SDL_ttf if needed, finds the file and
 * opens it. Failures are stored as nullptr like any other result, so they are neither retried nor
 * logged again for that key.
 */
#include "engine/render/font_cache.h"

#include "engine/core/log.h"
#include "engine/render/asset_folders.h"

namespace engine {

FontCache::~FontCache() {
  // Fonts must be closed before TTF_Quit; failed entries hold nullptr and are skipped.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (initialised_) TTF_Quit();
}

TTF_Font* FontCache::Get(const std::string& name, int pixelSize) {
  auto key = std::make_pair(name, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  if (!initialised_) {
    if (TTF_Init() != 0) {
      Log::Error("render: cannot start SDL_ttf: %s", TTF_GetError());
      return fonts_[key] = nullptr;
    }
    initialised_ = true;
  }
  TTF_Font* font = nullptr;
  if (auto path = AssetFolders::Resolve(name)) {
    font = TTF_OpenFont(path->c_str(), pixelSize);
    if (!font) Log::Error("render: cannot open font '%s': %s", path->c_str(), TTF_GetError());
  } else {
    Log::Error("render: no font named '%s' in the asset folders", name.c_str());
  }
  return fonts_[key] = font;
}

}  // namespace engine
