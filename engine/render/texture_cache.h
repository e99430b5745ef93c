#pragma once
// Image assets loaded once per renderer and kept by name. A name that cannot be loaded is logged once and
// answers nullptr from then on (callers draw nothing). Fully opaque images are drawn without blending. Owns its
// textures; lives inside the Renderer.
//
// The software renderer scales and blends a large image through a scratch surface on every copy, which costs
// milliseconds a frame at 1080 x 1920; Sized() therefore keeps large images pre-scaled to the sizes they are
// drawn at, so each frame only blends them. The decoded file is kept only while new sizes are still being made
// (it is read again for a later new size), and the sizes an image animates through are let go as it leaves them.
// A large opaque image drawn tinted is kept with the tint in its pixels in the same way (SizedTinted).
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/color.h"

namespace engine {

struct TextureInfo {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  bool opaque = false;
};

class ImagePrefetch;

class TextureCache {
 public:
  // Takes images from prefetch (not owned; may be null) when they were decoded ahead.
  TextureCache(SDL_Renderer* renderer, ImagePrefetch* prefetch = nullptr);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // nullptr texture when the asset is missing or unreadable.
  const TextureInfo& Get(const std::string& name);
  // The image to copy into a w x h pixel rect: on the software renderer a large image comes pre-scaled to that
  // size, otherwise it is Get(name).
  const TextureInfo& Sized(const std::string& name, int w, int h);
  // The same, to be drawn with the colour `tint` multiplied in. On the software renderer a large opaque image
  // drawn whole (alpha 1) comes with the colour already in its pixels, the same pixels the copy would make, and
  // `tint` turns white: a tinted copy is otherwise worked out pixel by pixel on every frame.
  const TextureInfo& SizedTinted(const std::string& name, int w, int h, SDL_Color& tint);
  // After each drawn frame: frees what that frame showed is no longer needed (see above).
  void EndFrame();
  // The bytes of the pixels it holds: its textures and the decoded files it keeps.
  int64_t PixelBytes() const;
  // The textures it has freed since the caller last cleared this list: a later texture may reuse the address of
  // one of them.
  std::vector<SDL_Texture*>& freedTextures() { return freed_; }

 private:
  static constexpr int kPrescaleArea = 256 * 256;  // smaller images scale cheaply enough every frame
  struct Scaled {
    int w, h;
    TextureInfo info;
    bool used = true;  // in the current frame
    SDL_Color tint{255, 255, 255, 255};  // the colour in its pixels
  };
  struct Entry {
    TextureInfo native;
    SDL_Surface* source;  // the decoded file, on the software renderer for a large image while it is resized
    std::vector<Scaled> scaled;  // a handful of sizes at most: looked up without building a key
    bool resized = false;        // a new size was made in the current frame
  };
  TextureInfo Make(SDL_Surface* surface, const std::string& name);  // the surface stays the caller's
  Entry& Find(const std::string& name);
  // The decoded file at w x h, with tint multiplied in (white: none); nullptr when it cannot be made.
  SDL_Surface* Resample(Entry& entry, const std::string& name, int w, int h, SDL_Color tint);
  const TextureInfo& Variant(Entry& entry, const std::string& name, int w, int h, SDL_Color tint);

  SDL_Renderer* renderer_;
  ImagePrefetch* prefetch_;
  bool software_ = false;
  std::vector<SDL_Texture*> freed_;
  std::unordered_map<std::string, Entry> entries_;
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

// A cached image blends only when it has transparent pixels or is being faded.
inline SDL_BlendMode BlendFor(const TextureInfo& info, Color c) {
  return info.opaque && c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// The same for a cached image, with its blending.
inline void ApplyTint(const TextureInfo& info, Color c) {
  ApplyTint(info.texture, c);
  SDL_SetTextureBlendMode(info.texture, BlendFor(info, c));
}

}  // namespace engine
