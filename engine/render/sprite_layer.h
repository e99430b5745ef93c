#pragma once
// The software renderer's cache of the board's still part. It keeps, in a screen-sized target texture, the clear
// colour and the leading sprite draws of a frame that were also drawn, unchanged, in the frame before (the
// background, the board, pieces at rest); a frame then starts with one opaque copy of it instead of blending
// every still image again. Draws that move stay out of it; when a cached one changes the layer is redrawn from
// the current frame. The pixels are the same as drawing every sprite directly. Owns its texture, which belongs
// to the renderer it was made with (Reset() before that renderer goes).
#include <SDL.h>

#include <vector>

#include "engine/render/sprite_draw.h"

namespace engine {

class SpriteLayer {
 public:
  SpriteLayer() = default;
  ~SpriteLayer() { Reset(); }
  SpriteLayer(const SpriteLayer&) = delete;
  SpriteLayer& operator=(const SpriteLayer&) = delete;

  // Starts the frame's picture: the layer, brought up to date with draws, copied to the screen. Returns how many
  // of the leading draws it holds (the caller issues the rest); 0 when nothing is cached, and then the screen
  // has not been touched (the caller clears it).
  size_t Begin(SDL_Renderer* renderer, const std::vector<SpriteDraw>& draws, SDL_Color clear);
  void Reset();

 private:
  bool Redraw(SDL_Renderer* renderer, const std::vector<SpriteDraw>& draws, size_t count, SDL_Color clear);

  SDL_Texture* texture_ = nullptr;
  std::vector<SpriteDraw> cached_;    // what the texture holds, over the clear colour
  std::vector<SpriteDraw> previous_;  // the last frame's draws
};

}  // namespace engine
