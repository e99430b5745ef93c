/*
 * Mirrors the provider's state into UI objects once per Sync. It compares what the provider
 * presents with the refs it holds, builds what is missing, destroys a placeholder that is no
 * longer presented and refreshes the countdown and banner colour. The close button only tells the
 * provider, so the placeholder leaves the screen at a following Sync.
 */
#include "services/local_advert_view.h"

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/local_ad_mediation.h"

namespace services {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

// Pixels more than the reference layout on this screen's shape.
Vec2 ScreenMore() {
  return {static_cast<float>(engine::Screen::width() - engine::Screen::kReferenceWidth),
          static_cast<float>(engine::Screen::height() - engine::Screen::kReferenceHeight)};
}

Object* Rect(engine::Runtime& rt, const std::string& name, Object* parent, Vec2 anchorMin, Vec2 anchorMax,
             Vec2 pivot, Vec2 size, Vec2 offset = {}) {
  Object* o = rt.CreateObject(name, parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->pivot = pivot;
  rect->size = size;
  rect->offset = offset;
  return o;
}

engine::Image* Fill(Object* o, Color color, bool takesPointer) {
  auto* image = o->AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = takesPointer;
  return image;
}

engine::Text* Label(engine::Runtime& rt, Object* parent, const std::string& name, const std::string& text,
                    float y, int size, Color color) {
  Object* o = Rect(rt, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 110}, {0, y});
  auto* t = o->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->wrap = false;
  return t;
}

std::string Countdown(const LocalAdMediation::Presented& p) {
  // Rounded up so that 4.2 shows 5, and 0 appears only once nothing remains; the closing text
  // therefore never comes early.
  const int seconds = static_cast<int>(std::ceil(p.remaining));
  if (p.kind == AdKind::Rewarded)
    return seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned";
  return seconds > 0 ? "Ends in " + std::to_string(seconds) + " s" : "Advert over";
}

constexpr Color kInk{0.96f, 0.96f, 0.96f, 1};

}  // namespace

void LocalAdvertView::Sync(engine::Runtime& rt, LocalAdMediation& ads) {
  // The banner first: a placeholder made after it draws over it.
  if (ads.bannerShown() && !banner_) BuildBanner(rt);
  if (Object* banner = banner_.Get()) {
    // The banner is built once and then switched on and off, which keeps its place beneath a
    // placeholder made later.
    banner->SetActive(ads.bannerShown());
    const AdColor c = ads.bannerColor();
    // Applied on each Sync, so a strip just built with its black fill takes the provider's colour
    // in the same call.
    if (Object* strip = bannerStrip_.Get()) strip->GetComponent<engine::Image>()->color = {c.r, c.g, c.b, c.a};
  }
  const auto& presented = ads.presented();
  if (presented && !placeholder_) BuildPlaceholder(rt, ads);
  if (!presented && placeholder_) rt.Destroy(placeholder_.Get());
  if (presented)
    if (Object* o = countdown_.Get()) o->GetComponent<engine::Text>()->text = Countdown(*presented);
}

void LocalAdvertView::BuildPlaceholder(engine::Runtime& rt, LocalAdMediation& ads) {
  const LocalAdMediation::Presented& p = *ads.presented();
  Object* root = Rect(rt, "AdvertPlaceholder", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, ScreenMore());
  // The backdrop covers the screen and takes the pointer, so presses outside the close button stop
  // here; the card above it needs no hits of its own.
  Fill(root, Color::Hex(0x101828f4), true);
  Object* card = Rect(rt, "AdvertCard", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 900});
  Fill(card, Color::Hex(0x2b3a67ff), false);
  Label(rt, card, "AdvertTitle", "ADVERT", -280, 110, Color::Hex(0xffd54aff));
  Label(rt, card, "AdvertKind", p.kind == AdKind::Rewarded ? "Rewarded video" : "Interstitial", -140, 56, kInk);
  Label(rt, card, "AdvertNote", "A placeholder of the local advert provider", 0, 36, Color::Hex(0xb8c4e0ff));
  // The ref is to the object that carries the text; Sync looks the component up again for each
  // update.
  countdown_ = Label(rt, card, "AdvertCountdown", Countdown(p), 200, 64, kInk)->object()->Ref();
  // Y grows downwards, so this is the top right corner, 40 in from the side and 60 down.
  Object* close = Rect(rt, "AdvertClose", root, {1, 0}, {1, 0}, {1, 0}, {220, 110}, {-40, 60});
  Fill(close, Color::Hex(0xd64545ff), true);
  // The provider is captured by reference and must outlive this button.
  close->AddComponent<engine::Button>()->AddListener([&ads] { ads.Close(); });
  Label(rt, close, "AdvertCloseText", "CLOSE", 0, 48, kInk);
  placeholder_ = root->Ref();
}

void LocalAdvertView::BuildBanner(engine::Runtime& rt) {
  // Along the screen's bottom edge. It takes no pointer hits: a placeholder must not swallow the game's buttons.
  Object* screen = Rect(rt, "AdvertBanner", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, ScreenMore());
  // Anchors at y 1 with pivot 1 rest the strip on the bottom edge; a width of 0 adds nothing to
  // the full span between the side anchors.
  Object* banner = Rect(rt, "AdvertBannerStrip", screen, {0, 1}, {1, 1}, {0.5f, 1}, {0, kBannerHeight});
  Fill(banner, Color::Hex(0x000000ff), false);
  Label(rt, banner, "AdvertBannerText", "ADVERT  banner", 0, 40, Color::Hex(0xb8c4e0ff));
  // Two refs: the full-screen parent is what Sync switches on and off, the strip is what it
  // colours.
  banner_ = screen->Ref();
  bannerStrip_ = banner->Ref();
}

}  // namespace services
