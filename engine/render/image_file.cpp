/*
 * Decodes image files through SDL_image and brings them to one pixel format, so callers need not
 * handle others. LoadImage adds the name lookup and the logging around DecodeImage.
 */
#include "engine/render/image_file.h"

#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/render/asset_folders.h"

namespace engine {

SDL_Surface* DecodeImage(const std::filesystem::path& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  // The original is freed whether or not the conversion worked; a failed one returns nullptr.
  SDL_FreeSurface(loaded);
  return argb;
}

bool CanDecodeImage(const std::filesystem::path& path) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  // SDL_FreeSurface accepts nullptr, and afterwards the pointer is only compared, not read.
  SDL_FreeSurface(surface);
  return surface != nullptr;
}

SDL_Surface* LoadImage(const std::string& name) {
  auto path = AssetFolders::Resolve(name);
  if (!path) {
    Log::Error("render: no image named '%s' in the asset folders", name.c_str());
    return nullptr;
  }
  SDL_Surface* argb = DecodeImage(*path);
  if (!argb) Log::Error("render: cannot read image '%s': %s", path->c_str(), IMG_GetError());
  return argb;
}

}  // namespace engine
