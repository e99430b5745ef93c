#include "engine/render/sprite_draw.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && SameColor(a.color, b.color) &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

void IssueFan(SDL_Renderer* renderer, const SpriteDraw& d) {
  std::array<int, 3 * (SpriteDraw::kMaxFanPoints - 2)> indices;
  int triangles = d.fanPoints - 2;
  for (int i = 0; i < triangles; ++i) {
    indices[3 * i] = 0;
    indices[3 * i + 1] = i + 1;
    indices[3 * i + 2] = i + 2;
  }
  if (d.texture) {  // the vertex colours carry the tint
    SDL_SetTextureColorMod(d.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(d.texture, 255);
    SDL_SetTextureBlendMode(d.texture, d.blend);
  }
  SDL_RenderGeometry(renderer, d.texture, d.fan.data(), d.fanPoints, indices.data(), 3 * triangles);
}

}  // namespace

bool SpriteDraw::SameUnfaded(const SpriteDraw& o) const {
  if (kind != o.kind || texture != o.texture || !SameColor(tint, o.tint) || blend != o.blend ||
      !SDL_RectEquals(&clip, &o.clip) || fanPoints != o.fanPoints)
    return false;
  if (kind == Kind::Fan) {
    for (int i = 0; i < fanPoints; ++i)
      if (!SameVertex(fan[static_cast<size_t>(i)], o.fan[static_cast<size_t>(i)])) return false;
    return true;
  }
  return dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h && angle == o.angle &&
         flip == o.flip;
}

void Issue(SDL_Renderer* renderer, const SpriteDraw& d) {
  if (d.clip.w > 0) SDL_RenderSetClipRect(renderer, &d.clip);
  switch (d.kind) {
    case SpriteDraw::Kind::Copy:
      SDL_SetTextureColorMod(d.texture, d.tint.r, d.tint.g, d.tint.b);
      SDL_SetTextureAlphaMod(d.texture, d.tint.a);
      SDL_SetTextureBlendMode(d.texture, d.blend);
      if (d.flip == SDL_FLIP_NONE && d.angle == 0)
        SDL_RenderCopyF(renderer, d.texture, nullptr, &d.dst);
      else
        SDL_RenderCopyExF(renderer, d.texture, nullptr, &d.dst, d.angle, nullptr, d.flip);
      break;
    case SpriteDraw::Kind::Fill:
      SDL_SetRenderDrawColor(renderer, d.tint.r, d.tint.g, d.tint.b, d.tint.a);
      SDL_RenderFillRectF(renderer, &d.dst);
      break;
    case SpriteDraw::Kind::Fan: IssueFan(renderer, d); break;
  }
  if (d.clip.w > 0) SDL_RenderSetClipRect(renderer, nullptr);
}

size_t FirstShown(const std::vector<SpriteDraw>& draws, size_t count, int screenW, int screenH) {
  auto whole = [](float v) { return std::floor(v) == v; };
  for (size_t i = std::min(count, draws.size()); i-- > 0;) {
    const SpriteDraw& d = draws[i];
    // An unturned, unclipped copy without blending (only opaque images are so drawn), on whole pixels.
    bool covers = d.kind == SpriteDraw::Kind::Copy && d.texture && d.blend == SDL_BLENDMODE_NONE && d.angle == 0 &&
                  d.clip.w == 0 && whole(d.dst.x) && whole(d.dst.y) && whole(d.dst.w) && whole(d.dst.h) &&
                  d.dst.x <= 0 && d.dst.y <= 0 && d.dst.x + d.dst.w >= static_cast<float>(screenW) &&
                  d.dst.y + d.dst.h >= static_cast<float>(screenH);
    if (covers) return i;
  }
  return 0;
}

SpriteDraw Faded(const SpriteDraw& draw) {
  SpriteDraw d = draw;
  if (d.group == 255) return d;
  auto fade = [&](SDL_Color& c) { c.a = static_cast<Uint8>((c.a * d.group + 127) / 255); };
  fade(d.tint);
  for (int i = 0; i < d.fanPoints; ++i) fade(d.fan[static_cast<size_t>(i)].color);
  d.blend = SDL_BLENDMODE_BLEND;
  d.group = 255;
  return d;
}

}  // namespace engine
