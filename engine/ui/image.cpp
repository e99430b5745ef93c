/*
 * Draws a picture or a plain rectangle into a UI rect with SDL. Draw settles the colour and the
 * target rect first, then takes one of two paths: DrawFan for a partial radial fill, a
 * pixel-aligned copy or fill for the rest.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/published_fields.h"
#include "engine/render/renderer.h"
#include "engine/ui/radial_fill.h"

namespace engine {
namespace {

void DrawFan(SDL_Renderer* r, SDL_Texture* tex, const UiRect& rect, float amount, Color c) {
  std::vector<Vec2> fan = RadialFillFan(rect, amount);
  // The centre, the start, four corners and the end at most: five triangles.
  constexpr size_t kMaxPoints = 7;
  // Fewer than three points make no triangle, and more than kMaxPoints would overrun the arrays
  // below.
  if (fan.size() < 3 || fan.size() > kMaxPoints) return;
  std::array<SDL_Vertex, kMaxPoints> vertices;
  std::array<int, 3 * (kMaxPoints - 2)> indices;
  SDL_Color col = ToSdlColor(c);
  // Texture coordinates are the point's place within the whole rect, so a partial fill cuts the
  // picture instead of squeezing it.
  for (size_t i = 0; i < fan.size(); ++i)
    vertices[i] = {{fan[i].x, fan[i].y}, col, {(fan[i].x - rect.x) / rect.w, (fan[i].y - rect.y) / rect.h}};
  int triangles = static_cast<int>(fan.size()) - 2;
  // The triangles share point 0: five points give (0,1,2), (0,2,3) and (0,3,4), nine indices.
  for (int i = 0; i < triangles; ++i) {
    indices[3 * i] = 0;
    indices[3 * i + 1] = i + 1;
    indices[3 * i + 2] = i + 2;
  }
  if (tex) ApplyTint(tex, Color::White());  // the vertex colours carry the tint
  SDL_RenderGeometry(r, tex, vertices.data(), static_cast<int>(fan.size()), indices.data(), 3 * triangles);
}

}  // namespace

void Image::Draw(Renderer& renderer, const UiRect& area, Color tint, float alpha) {
  Color c = Final(tint, alpha);
  // The size test also keeps zero out of DrawFan's divisions.
  if (c.a <= 0 || area.w <= 0 || area.h <= 0 || (filled && fillAmount <= 0)) return;
  SDL_Renderer* r = renderer.sdl();
  UiRect rect = area;
  const TextureInfo* info = nullptr;
  if (!sprite.empty()) {
    info = &renderer.textures().Get(sprite);
    if (!info->texture) return;
    if (preserveAspect && info->width > 0 && info->height > 0) {
      // The smaller ratio fits both sides: a 100x50 sprite in a 200x200 area gets k = 2, so it is
      // drawn 200x100, moved down by 50.
      float k = std::min(area.w / info->width, area.h / info->height);
      rect = {area.x + (area.w - info->width * k) / 2, area.y + (area.h - info->height * k) / 2, info->width * k,
              info->height * k};
    }
  }
  if (filled && fillAmount < 1) {
    DrawFan(r, info ? info->texture : nullptr, rect, fillAmount, c);
    return;
  }
  SDL_FRect dst{std::round(rect.x), std::round(rect.y), std::round(rect.w), std::round(rect.h)};
  if (info) {
    const TextureInfo& sized = renderer.textures().Sized(sprite, static_cast<int>(dst.w), static_cast<int>(dst.h));
    ApplyTint(sized, c);
    SDL_RenderCopyF(r, sized.texture, nullptr, &dst);
  } else {
    SDL_Color s = ToSdlColor(c);
    SDL_SetRenderDrawColor(r, s.r, s.g, s.b, s.a);
    SDL_RenderFillRectF(r, &dst);
  }
}

// The fill amount only for a filled image.
CARROM_PUBLISH(Image, CARROM_FIELD(sprite), CARROM_FIELD(color), Field("fillAmount", [](const Image& i) {
                 return i.filled ? std::optional(i.fillAmount) : std::nullopt;
               }))

}  // namespace engine
