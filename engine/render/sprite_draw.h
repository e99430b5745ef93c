#pragma once
// One drawing step of a frame, worked out before it is issued: a copy of an image (what, where, with which tint,
// blending and turn), a filled rectangle, or a radial fan of an image; optionally clipped to a rectangle of the
// screen's layout. Two equal draws put the same pixels on the same screen.
#include <SDL.h>

#include <array>
#include <cstdint>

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

  bool operator==(const SpriteDraw& o) const;
};

// Issues the draw on the renderer's current target.
void Issue(SDL_Renderer* renderer, const SpriteDraw& draw);

}  // namespace engine
