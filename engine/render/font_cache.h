#pragma once
// TrueType fonts by asset name and pixel size, opened once. A font that cannot be opened is logged once and
// answers nullptr. Initialises SDL_ttf on first use; owns its fonts.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace engine {

class FontCache {
 public:
  FontCache() = default;
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  TTF_Font* Get(const std::string& name, int pixelSize);

 private:
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  bool initialised_ = false;
};

}  // namespace engine
