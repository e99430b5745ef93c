#include "engine/render/image_prefetch.h"

namespace engine {

// The page has no threads to decode on: every image is decoded at its first use.
void ImagePrefetch::Start(const std::vector<std::string>&) {}
SDL_Surface* ImagePrefetch::Take(const std::string&) { return nullptr; }
void ImagePrefetch::Clear() {}

}  // namespace engine
