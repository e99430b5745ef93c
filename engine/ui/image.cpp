#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"
#include "engine/ui/radial_fill.h"

namespace engine {
namespace {

void DrawFan(SDL_Renderer* r, SDL_Texture* tex, const UiRect& rect, float amount, Color c) {
  std::vector<Vec2> fan = RadialFillFan(rect, amount);
  if (fan.size() < 3) return;
  std::vector<SDL_Vertex> vertices;
  SDL_Color col = ToSdlColor(c);
  for (const Vec2& p : fan)
    vertices.push_back({{p.x, p.y}, col, {(p.x - rect.x) / rect.w, (p.y - rect.y) / rect.h}});
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  if (tex) ApplyTint(tex, Color::White());  // the vertex colours carry the tint
  SDL_RenderGeometry(r, tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace

void Image::Draw(Renderer& renderer, const UiRect& area, Color tint, float alpha) {
  Color c = Final(tint, alpha);
  if (c.a <= 0 || area.w <= 0 || area.h <= 0 || (filled && fillAmount <= 0)) return;
  SDL_Renderer* r = renderer.sdl();
  UiRect rect = area;
  const TextureInfo* info = nullptr;
  if (!sprite.empty()) {
    info = &renderer.textures().Get(sprite);
    if (!info->texture) return;
    if (preserveAspect && info->width > 0 && info->height > 0) {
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

void Image::Publish(nlohmann::json& fields) const {
  fields["sprite"] = sprite;
  fields["color"] = {color.r, color.g, color.b, color.a};
  if (filled) fields["fillAmount"] = fillAmount;
}

}  // namespace engine
