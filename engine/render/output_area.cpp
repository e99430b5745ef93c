#include "engine/render/output_area.h"

namespace engine {

void OutputArea::Place(SDL_Renderer* r, const SDL_Rect* viewport, float scaleX, float scaleY) {
  SDL_RenderSetScale(r, 1, 1);  // a viewport is given at the current scale: at one, in output pixels
  SDL_RenderSetViewport(r, viewport);
  SDL_RenderSetScale(r, scaleX, scaleY);
}

OutputArea OutputArea::Of(SDL_Renderer* r) {
  OutputArea a;
  SDL_GetRendererOutputSize(r, &a.outputW, &a.outputH);
  SDL_RenderGetLogicalSize(r, &a.logicalW, &a.logicalH);
  if (a.logicalW == 0) {  // no logical size: draws are in output pixels
    a.logicalW = a.outputW;
    a.logicalH = a.outputH;
  }
  SDL_RenderGetScale(r, &a.scaleX, &a.scaleY);
  SDL_RenderSetScale(r, 1, 1);  // read back in output pixels, not rounded through the scale
  SDL_RenderGetViewport(r, &a.viewport);
  SDL_RenderSetScale(r, a.scaleX, a.scaleY);
  return a;
}

void OutputArea::CopyWhole(SDL_Renderer* r, SDL_Texture* texture) const {
  Place(r, nullptr, 1, 1);
  SDL_RenderCopy(r, texture, nullptr, nullptr);
  Enter(r);
}

}  // namespace engine
