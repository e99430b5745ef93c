#pragma once
// The renderer's cache of the frame's still part. It keeps, in a texture of the output's size, the clear colour
// and the leading draws of a frame that were also drawn, unchanged, in the frame before (the background, the
// board, pieces at rest, an interface that stands still); a frame then starts with one opaque copy of it instead
// of blending every still image again. Draws that move stay out of it; when a cached one changes, or the drawing area does (a resized
// window), the layer is redrawn from the current frame. It draws with the screen's own viewport and logical
// scale and is copied back pixel for pixel, so the pixels are the same as drawing every sprite directly, in a
// scaled, letterboxed window as offscreen. Owns its texture, which belongs to the renderer it was made with
// (Reset() before that renderer goes, or when the renderer has lost its target textures).
#include <SDL.h>

#include <vector>

#include "engine/render/output_area.h"
#include "engine/render/sprite_draw.h"

namespace engine {

class SpriteLayer {
 public:
  SpriteLayer() = default;
  ~SpriteLayer() { Reset(); }
  SpriteLayer(const SpriteLayer&) = delete;
  SpriteLayer& operator=(const SpriteLayer&) = delete;

  // A picture of the output's size drawn as the layer is, holding draws[0, count) over the clear colour (a faded
  // group's, group_picture.h): the layer may start from a copy of it rather than draw those again.
  struct Seed {
    SDL_Texture* texture = nullptr;
    size_t count = 0;
  };

  // Starts the frame's picture: the layer, brought up to date with draws, copied to the screen (the bars around
  // the drawing area included). It holds none of the draws from `limit` on (a faded group's). Returns how many
  // of the leading draws it holds (the caller issues the rest); 0 when nothing is cached, and then the screen
  // has not been touched (the caller clears it).
  size_t Begin(SDL_Renderer* renderer, const std::vector<SpriteDraw>& draws, size_t limit, SDL_Color clear,
               Seed seed);
  // What it holds, as a start for another picture drawn the same way (valid until the next Begin).
  Seed Held() const { return {texture_, texture_ ? cached_.size() : 0}; }
  void Reset();
  // The texture is gone: a draw of it is no longer known to be in the layer or in the last frame.
  void ForgetTexture(SDL_Texture* texture);

 private:
  bool Redraw(SDL_Renderer* renderer, const std::vector<SpriteDraw>& draws, size_t count, SDL_Color clear,
              Seed seed);

  static constexpr int kHoldFrames = 60;

  SDL_Texture* texture_ = nullptr;
  size_t holdAt_ = 0;   // after a held draw changed: how far the layer may grow meanwhile
  int holdFrames_ = 0;  // frames until it may grow past that again
  OutputArea area_;                   // the texture's
  std::vector<SpriteDraw> cached_;    // what the texture holds, over the clear colour
  std::vector<SpriteDraw> previous_;  // the last frame's draws
};

}  // namespace engine
