#pragma once
// Where the screen's logical layout lands in a renderer's output: the output's size, the viewport in output
// pixels and the scale that puts the layout there. The caches of whole pictures (sprite_layer.h,
// group_picture.h) draw into textures of the output's size with the screen's own viewport and scale, and are
// copied back pixel for pixel.
#include <SDL.h>

namespace engine {

struct OutputArea {
  int outputW = 0, outputH = 0;
  int logicalW = 0, logicalH = 0;  // the layout's size, the coordinates draws are given in
  SDL_Rect viewport{};
  float scaleX = 1, scaleY = 1;
  bool operator==(const OutputArea& o) const {
    return outputW == o.outputW && outputH == o.outputH && logicalW == o.logicalW && logicalH == o.logicalH &&
           SDL_RectEquals(&viewport, &o.viewport) && scaleX == o.scaleX && scaleY == o.scaleY;
  }

  static OutputArea Of(SDL_Renderer* renderer);
  // Sets the viewport (output pixels) and scale of the renderer's current target.
  static void Place(SDL_Renderer* renderer, const SDL_Rect* viewport, float scaleX, float scaleY);
  // Draws with this area's viewport and scale on the current target.
  void Enter(SDL_Renderer* renderer) const { Place(renderer, &viewport, scaleX, scaleY); }
  // Copies a texture of the output's size over the whole output, each pixel where it was drawn, then puts this
  // area's viewport and scale back.
  void CopyWhole(SDL_Renderer* renderer, SDL_Texture* texture) const;
};

}  // namespace engine
