#include "engine/render/image_prefetch.h"

#include <SDL_image.h>

#include "engine/render/asset_folders.h"
#include "engine/render/image_file.h"

namespace engine {

void ImagePrefetch::Clear() {
  for (auto& [name, decode] : pending_)
    if (SDL_Surface* s = decode.get()) SDL_FreeSurface(s);
  pending_.clear();
}

void ImagePrefetch::Start(const std::vector<std::string>& names) {
  IMG_Init(IMG_INIT_PNG);  // its first call sets up the decoder, which is not safe from several threads at once
  for (const std::string& name : names) {
    if (pending_.count(name)) continue;
    auto path = AssetFolders::Resolve(name);
    if (!path) continue;
    pending_.emplace(name, std::async(std::launch::async, [p = *path] { return DecodeImage(p); }));
  }
}

SDL_Surface* ImagePrefetch::Take(const std::string& name) {
  auto it = pending_.find(name);
  if (it == pending_.end()) return nullptr;
  SDL_Surface* s = it->second.get();
  pending_.erase(it);
  return s;
}

}  // namespace engine
