#pragma once
// One drawing step of a frame, worked out before it is issued: a copy of an image (what, where, with which tint,
// blending and turn), a filled rectangle, or a radial fan of an image; optionally clipped to a rectangle of the
// screen's layout. Two equal draws put the same pixels on the same screen.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct SpriteDraw {
  enum class Kind : uint8_t { Copy, Fill, Fan };
  static constexpr int kMaxFanPoints = 7;  // the centre, the start, four corners and the end at most

  SDL_Texture* texture = nullptr;  // Fill: none; Fan: may be none (a plain colour)
  SDL_FRect dst{};                 // Copy and Fill
  SDL_Color tint{255, 255, 255, 255};
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  double angle = 0;  // SDL degrees, clockwise on screen
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  Kind kind = Kind::Copy;
  SDL_Rect clip{};  // w == 0: not clipped
  int fanPoints = 0;
  std::array<SDL_Vertex, kMaxFanPoints> fan{};  // Fan: its vertices, the first one the centre
  // The opacity of the faded group it belongs to (255: none). A group's draws carry their colours at the group's
  // full opacity: the group is composed whole, then laid at this opacity over what lies under it.
  Uint8 group = 255;

  bool operator==(const SpriteDraw& o) const { return group == o.group && SameUnfaded(o); }
  // The same pixels once every group is at full opacity.
  bool SameUnfaded(const SpriteDraw& o) const;
};

// Issues the draw on the renderer's current target (its group's opacity aside).
void Issue(SDL_Renderer* renderer, const SpriteDraw& draw);
// Where the draws of a frame may start: the last of the first `count` that paints every pixel of a screen of
// this size opaquely (an opaque background or panel), under which nothing drawn shows; 0 when there is none.
size_t FirstShown(const std::vector<SpriteDraw>& draws, size_t count, int screenW, int screenH);
// The draw with its group's opacity folded into its own colours: each part faded on its own, where a group
// cannot be composed whole.
SpriteDraw Faded(const SpriteDraw& draw);

}  // namespace engine
