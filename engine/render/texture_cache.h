#pragma once
// Image assets loaded once per renderer and kept by name. A name that cannot be loaded is logged once and
// answers nullptr from then on (callers draw nothing). Owns its textures; lives inside the Renderer.
#include <SDL.h>

#include <string>
#include <unordered_map>

#include "engine/render/color.h"

namespace engine {

struct TextureInfo {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // nullptr texture when the asset is missing or unreadable.
  const TextureInfo& Get(const std::string& name);

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, TextureInfo> entries_;
};

inline SDL_Color ToSdlColor(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Sets a texture's colour and alpha modulation for the next copy.
inline void ApplyTint(SDL_Texture* texture, Color c) {
  SDL_Color s = ToSdlColor(c);
  SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
  SDL_SetTextureAlphaMod(texture, s.a);
}

}  // namespace engine
