#include "engine/render/sprite_draw.h"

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

bool SpriteDraw::operator==(const SpriteDraw& o) const {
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

}  // namespace engine
