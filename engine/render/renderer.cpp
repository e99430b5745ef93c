#include "engine/render/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_draw.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

struct View {
  Vec2 centre;
  float rotation = 0, halfHeight = 5;
};

// Without a main camera the defaults stand: no rotation and a half height of 5, so 10 board units
// fill the screen's height.
View MainView(const Runtime& rt) {
  View v;
  if (Camera* cam = Camera::main(rt)) {
    v.centre = cam->object()->Position().xy();
    v.rotation = cam->object()->Rotation();
    v.halfHeight = cam->halfHeight;
  }
  return v;
}

constexpr SDL_Color kClear{16, 12, 10, 255};

// An image centred on a board point, size in board units, turned by a board rotation (counter-clockwise).
std::optional<SpriteDraw> InBoard(TextureCache& cache, const std::string& sprite, const View& view, Vec2 at,
                                  Vec2 size, float rotation, Color tint) {
  float ppu = static_cast<float>(Screen::height()) / (2 * view.halfHeight);
  Vec2 c = Camera::ToScreen(at, view.centre, view.rotation, view.halfHeight);
  float w = std::round(std::fabs(size.x) * ppu), h = std::round(std::fabs(size.y) * ppu);
  SpriteDraw d;
  d.flip = static_cast<SDL_RendererFlip>((size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (size.y < 0 ? SDL_FLIP_VERTICAL : 0));
  // Screen y points down, so a counter-clockwise board turn is a clockwise-negative SDL angle.
  double angle = std::remainder(-(rotation - view.rotation), 360.0);
  d.angle = std::fabs(angle) < 1e-3 ? 0 : angle;
  d.tint = ToSdlColor(tint);
  // A turned or flipped copy is resampled before it is tinted: only a straight one may take the colour baked in.
  const int iw = static_cast<int>(w), ih = static_cast<int>(h);
  const TextureInfo& tex = d.angle == 0 && d.flip == SDL_FLIP_NONE ? cache.SizedTinted(sprite, iw, ih, d.tint)
                                                                    : cache.Sized(sprite, iw, ih);
  if (!tex.texture) return std::nullopt;
  d.texture = tex.texture;
  d.dst = {std::round(c.x - w / 2), std::round(c.y - h / 2), w, h};
  d.blend = BlendFor(tex, tint);
  return d;
}

}  // namespace

Renderer::Renderer(Runtime& rt) : rt_(rt) {}

Renderer::~Renderer() {
  DropRendererResources();
  // Freed after the software renderer, which draws into this surface.
  if (surface_) SDL_FreeSurface(surface_);
}

void Renderer::DropRendererResources() {
  layer_.Reset();
  groupPicture_.Reset();
  presented_.clear();
  freed_.clear();
  exposed_ = true;
  for (auto& [owner, c] : cached_)
    if (c.texture) SDL_DestroyTexture(c.texture);
  cached_.clear();
  textures_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

bool Renderer::AttachWindow(SDL_Window* window) {
  DropRendererResources();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log::Error("render: cannot draw into the window: %s", SDL_GetError());
    return false;
  }
  SDL_RenderSetLogicalSize(renderer_, Screen::width(), Screen::height());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  window_ = window;
  SDL_AddEventWatch(WatchTargets, this);
  return true;
}

void Renderer::DetachWindow() {
  if (window_) SDL_DelEventWatch(WatchTargets, this);
  DropRendererResources();
  window_ = nullptr;
}

int Renderer::WatchTargets(void* self, SDL_Event* event) {
  // A renderer may lose the contents of its target textures (a lost graphics device, an app sent to the back).
  auto* renderer = static_cast<Renderer*>(self);
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
    renderer->layerLost_ = true;
    renderer->exposed_ = true;
  }
  // A window shown again, uncovered or resized may have lost the picture it rests on.
  if (event->type == SDL_WINDOWEVENT && event->window.event != SDL_WINDOWEVENT_MOVED) renderer->exposed_ = true;
  return 0;
}

bool Renderer::EnsureOffscreen() {
  if (renderer_) return true;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error("render: cannot make the offscreen surface: %s", SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

SDL_Renderer* Renderer::sdl() { return EnsureOffscreen() ? renderer_ : nullptr; }

TextureCache& Renderer::textures() {
  if (!textures_) textures_ = std::make_unique<TextureCache>(sdl(), &prefetch_);
  return *textures_;
}

void Renderer::PrefetchSceneImages() {
  std::vector<std::string> names;
  for (Object* o : rt_.Objects()) {
    if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
    for (const auto& c : o->Components()) {
      if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && s->enabled() && !s->sprite.empty())
        names.push_back(s->sprite);
      if (auto* i = dynamic_cast<const Image*>(c.get()); i && i->enabled() && !i->sprite.empty())
        names.push_back(i->sprite);
    }
  }
  prefetch_.Start(names);
}

void Renderer::RequestScreenshot(std::string path) { screenshots_.push_back(std::move(path)); }

void Renderer::EndFrame(Runtime&) {
  if (!windowed() && screenshots_.empty()) return;
  if (!sdl()) return;
  CollectFrame();
  ForgetFreedTextures();
  if (windowed() && screenshots_.empty() && !exposed_.exchange(false) && draws_ == presented_) {
    // The same picture as the one on show: nothing is drawn, but what it uses stays cached.
    EndDrawnFrame();
    return;
  }
  DrawCollected();
  for (const std::string& path : screenshots_) WritePng(path);
  screenshots_.clear();
  if (windowed()) {
    SDL_RenderPresent(renderer_);
    presented_ = draws_;
    ++presentedFrames_;
  }
}

bool Renderer::SaveScreenshot(const std::string& path) {
  Draw();
  return WritePng(path);
}

void Renderer::Add(const SpriteDraw& draw) {
  draws_.push_back(draw);
  draws_.back().clip = clip_;
  draws_.back().group = group_;
}

void Renderer::SetGroup(float opacity) {
  group_ = static_cast<Uint8>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255));
}

void Renderer::CollectFrame() {
  CollectSprites();
  CollectParticles();
  clip_ = {};
  group_ = 255;
  if (UiSystem* ui = rt_.FindService<UiSystem>()) ui->Draw(*this);
  group_ = 255;
}

void Renderer::ForgetFreedTextures() {
  // A freed texture's address may come back as another's: a remembered draw of it could pass for a new one.
  for (std::vector<SDL_Texture*>* freed : {&freed_, &textures().freedTextures()}) {
    for (SDL_Texture* t : *freed) {
      layer_.ForgetTexture(t);
      groupPicture_.ForgetTexture(t);
      for (SpriteDraw& d : presented_)
        if (d.texture == t) d.texture = nullptr;
    }
    freed->clear();
  }
}

void Renderer::Draw() {
  if (!sdl()) return;
  CollectFrame();
  ForgetFreedTextures();
  DrawCollected();
}

void Renderer::DrawCollected() {
  SDL_Renderer* r = renderer_;
  if (layerLost_.exchange(false)) {
    layer_.Reset();
    groupPicture_.Reset();
  }
  // The first faded group's draws, [groupBegin, groupEnd); a later one fades part by part.
  auto grouped = [](const SpriteDraw& d) { return d.group != 255; };
  size_t groupBegin = static_cast<size_t>(std::find_if(draws_.begin(), draws_.end(), grouped) - draws_.begin());
  size_t groupEnd = groupBegin;
  while (groupEnd < draws_.size() && draws_[groupEnd].group == draws_[groupBegin].group) ++groupEnd;
  // The still leading draws come from the layer (which holds the clear colour too); once a fade is over, the
  // group's picture holds them already.
  SpriteLayer::Seed seed = groupBegin == draws_.size() ? groupPicture_.SeedFor(r, draws_) : SpriteLayer::Seed{};
  size_t next = layer_.Begin(r, draws_, groupBegin, kClear, seed);
  if (next == 0) {
    SDL_SetRenderDrawColor(r, kClear.r, kClear.g, kClear.b, kClear.a);
    SDL_RenderClear(r);
  }
  // What an opaque background or panel covers is not drawn; one in a faded group covers only the group's draws
  // before it, as what lies under the group shows through the fade.
  const int w = Screen::width(), h = Screen::height();
  size_t cover = FirstShown(draws_, draws_.size(), w, h);
  if (cover < groupBegin || cover >= groupEnd) next = std::max(next, cover);
  if (next <= groupBegin && groupBegin < draws_.size()) {
    for (; next < groupBegin; ++next) Issue(r, draws_[next]);
    Uint8 opacity = draws_[groupBegin].group;
    if (groupPicture_.Show(r, draws_, FirstShown(draws_, groupEnd, w, h), groupEnd, kClear, opacity, layer_.Held()))
      next = groupEnd;
  } else if (seed.count > next && groupPicture_.Show(r, draws_, FirstShown(draws_, seed.count, w, h), seed.count,
                                                    kClear, 255, {})) {
    next = seed.count;
  } else if (seed.count == 0) {
    groupPicture_.Forget();  // of no more use
  }
  for (; next < draws_.size(); ++next) Issue(r, Faded(draws_[next]));
  ++drawnFrames_;
  EndDrawnFrame();
}

void Renderer::EndDrawnFrame() {
  DropUnused();
  textures().EndFrame();
  prefetch_.Clear();
}

void Renderer::CollectSprites() {
  sorted_.clear();
  for (Object* o : rt_.Objects()) {
    if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
    for (const auto& c : o->Components())
      if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()); s && !s->IsDestroyed() && s->enabled() && !s->sprite.empty())
        sorted_.push_back({s->order, sorted_.size(), s});
  }
  // std::sort may reorder equal items, so the sequence breaks ties: orders 0, 1, 0 come out as
  // items 0, 2, 1. A steady order also keeps the leading draws comparable between frames.
  std::sort(sorted_.begin(), sorted_.end(), [](const Ordered& a, const Ordered& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  View view = MainView(rt_);
  draws_.clear();
  for (const Ordered& entry : sorted_) {
    const SpriteRenderer* s = entry.sprite;
    const TextureInfo& tex = textures().Get(s->sprite);
    if (!tex.texture) continue;
    const Object* o = s->object();
    Vec3 scale = o->LossyScale();
    // A 400 pixel wide image at a scale of 0.5 is 400 / 200 * 0.5 = 1 board unit wide.
    Vec2 size{tex.width / SpriteRenderer::kPixelsPerUnit * scale.x, tex.height / SpriteRenderer::kPixelsPerUnit * scale.y};
    if (auto d = InBoard(textures(), s->sprite, view, o->Position().xy(), size, o->Rotation(), s->tint))
      draws_.push_back(*d);
  }
}

void Renderer::CollectParticles() {
  View view = MainView(rt_);
  for (ParticleBurst* burst : rt_.FindObjectsOfType<ParticleBurst>()) {
    if (!burst->enabled() || !burst->isPlaying()) continue;
    if (!textures().Get(burst->sprite).texture) continue;
    for (const ParticleBurst::Particle& p : burst->particles()) {
      float size = burst->SizeOf(p);
      if (auto d = InBoard(textures(), burst->sprite, view, p.position, {size, size}, p.spin * p.age, p.color))
        draws_.push_back(*d);
    }
  }
}

Renderer::Cached& Renderer::UseCached(const void* owner) {
  Cached& c = cached_[owner];
  c.used = true;
  return c;
}

void Renderer::Replace(Cached& c, const std::string& key, SDL_Surface* surface) {
  if (c.texture) {
    SDL_DestroyTexture(c.texture);
    freed_.push_back(c.texture);
  }
  c.texture = nullptr;
  c.key = key;
  if (!surface) return;
  c.texture = SDL_CreateTextureFromSurface(sdl(), surface);
  SDL_FreeSurface(surface);
  if (c.texture) {
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
  }
}

void Renderer::DropUnused() {
  for (auto it = cached_.begin(); it != cached_.end();) {
    if (it->second.used) {
      it->second.used = false;
      ++it;
      continue;
    }
    if (it->second.texture) {
      SDL_DestroyTexture(it->second.texture);
      freed_.push_back(it->second.texture);
    }
    it = cached_.erase(it);
  }
}

bool Renderer::WritePng(const std::string& path) {
  if (!renderer_) return false;
  int w = 0, h = 0;
  if (window_) {
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // The viewport comes back in logical units, so the scale turns it into output pixels: 1080 x
    // 1920 at 0.5 gives a 540 x 960 image, without the letterbox bars.
    w = static_cast<int>(std::lround(viewport.w * sx));
    h = static_cast<int>(std::lround(viewport.h * sy));
  } else {
    w = surface_->w;
    h = surface_->h;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) Log::Error("render: cannot write screenshot '%s': %s", path.c_str(), SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
