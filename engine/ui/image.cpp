#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/published_fields.h"
#include "engine/render/renderer.h"
#include "engine/ui/radial_fill.h"

namespace engine {
namespace {

// The visible share of a radially filled image as a fan of triangles from its centre.
std::optional<SpriteDraw> Fan(SDL_Texture* tex, const UiRect& rect, float amount, Color c) {
  std::vector<Vec2> fan = RadialFillFan(rect, amount);
  if (fan.size() < 3 || fan.size() > SpriteDraw::kMaxFanPoints) return std::nullopt;
  SpriteDraw d;
  d.kind = SpriteDraw::Kind::Fan;
  d.texture = tex;
  SDL_Color col = ToSdlColor(c);
  d.fanPoints = static_cast<int>(fan.size());
  for (size_t i = 0; i < fan.size(); ++i)
    d.fan[i] = {{fan[i].x, fan[i].y}, col, {(fan[i].x - rect.x) / rect.w, (fan[i].y - rect.y) / rect.h}};
  return d;
}

}  // namespace

void Image::Draw(Renderer& renderer, const UiRect& area, Color tint, float alpha) {
  Color c = Final(tint, alpha);
  if (c.a <= 0 || area.w <= 0 || area.h <= 0 || (filled && fillAmount <= 0)) return;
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
    if (auto fan = Fan(info ? info->texture : nullptr, rect, fillAmount, c)) renderer.Add(*fan);
    return;
  }
  SpriteDraw d;
  d.dst = {std::round(rect.x), std::round(rect.y), std::round(rect.w), std::round(rect.h)};
  d.tint = ToSdlColor(c);
  if (info) {
    const TextureInfo& sized =
        renderer.textures().SizedTinted(sprite, static_cast<int>(d.dst.w), static_cast<int>(d.dst.h), d.tint);
    d.texture = sized.texture;
    d.blend = BlendFor(sized, c);
  } else {
    d.kind = SpriteDraw::Kind::Fill;
  }
  renderer.Add(d);
}

// The fill amount only for a filled image.
CARROM_PUBLISH(Image, CARROM_FIELD(sprite), CARROM_FIELD(color), Field("fillAmount", [](const Image& i) {
                 return i.filled ? std::optional(i.fillAmount) : std::nullopt;
               }))

}  // namespace engine
