#pragma once
// Decodes image assets on worker threads ahead of their first use, so that a window's first frame does not decode
// them one after another once the renderer is up. Names are resolved on the calling (main) thread; a name that
// is missing or fails to decode is not handed over, and the ordinary load then reports it. Owns the decoded
// surfaces until they are taken or cleared; waits for unfinished decodes when cleared or destroyed. The page has no
// threads: there nothing is prefetched, and each image is decoded at its first use.
#include <SDL.h>

#include <future>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ImagePrefetch {
 public:
  ImagePrefetch() = default;
  ~ImagePrefetch() { Clear(); }
  ImagePrefetch(const ImagePrefetch&) = delete;
  ImagePrefetch& operator=(const ImagePrefetch&) = delete;

  // Starts decoding each name not already started.
  void Start(const std::vector<std::string>& names);
  // The decoded image of that name (the caller owns it), waiting for its decode; nullptr when it was not
  // prefetched or failed.
  SDL_Surface* Take(const std::string& name);
  // Frees what was not taken: once the frame they were decoded for is drawn, a later first use loads its own.
  void Clear();

 private:
  std::unordered_map<std::string, std::future<SDL_Surface*>> pending_;
};

}  // namespace engine
