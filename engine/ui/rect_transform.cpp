/*
 * Lays out UI rects on demand. Compute climbs to the nearest ancestor with a RectTransform,
 * recurses to the reference layout at the top, and applies anchors, size, offset and scale on the
 * way back down. Nothing is cached, so each Rect, Scale or Alpha call walks the ancestors again
 * and sees the current fields.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Rects that do not meet give zero width or height, which Contains rejects for every point: spans
// 0..100 and 150..200 give x 150 and width max(0, 100 - 150) = 0.
UiRect UiRect::Intersect(const UiRect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

RectTransform& RectTransform::Place(Vec2 anchor, Vec2 sizePixels, Vec2 offsetPixels) {
  anchorMin = anchorMax = pivot = anchor;
  size = sizePixels;
  offset = offsetPixels;
  return *this;
}

RectTransform& RectTransform::Stretch(float margin) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // The size is added to the anchor span: a margin of 10 in a parent 200 wide gives 200 - 20 =
  // 180, and the centred pivot leaves 10 on each side.
  size = {-2 * margin, -2 * margin};
  offset = {};
  return *this;
}

RectTransform* RectTransform::ParentOf(const Object* o) {
  for (Object* p = o->Parent(); p; p = p->Parent())
    if (auto* rt = p->GetComponent<RectTransform>()) return rt;
  return nullptr;
}

RectTransform::Layout RectTransform::Compute() const {
  Layout parent{{0, 0, static_cast<float>(Screen::kReferenceWidth), static_cast<float>(Screen::kReferenceHeight)},
                {1, 1}};
  if (const RectTransform* p = ParentOf(object())) parent = p->Compute();
  const UiRect& pr = parent.rect;
  Vec3 local = object()->transform.localScale;
  Vec2 self{local.x, local.y};
  Vec2 scale{parent.scale.x * self.x, parent.scale.y * self.y};
  Vec2 amin{pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
  Vec2 amax{pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
  Vec2 span = amax - amin;
  // The span comes from the parent's rect, already scaled, so it takes only this object's scale,
  // while size is unscaled and takes the whole chain. With parent scale 2, own scale 0.5, span 200
  // and size 10, the result is 200 * 0.5 + 10 * 1 = 110.
  Vec2 sz{span.x * self.x + size.x * scale.x, span.y * self.y + size.y * scale.y};
  Vec2 pivotAt{amin.x + span.x * pivot.x + offset.x * parent.scale.x,
               amin.y + span.y * pivot.y + offset.y * parent.scale.y};
  return {{pivotAt.x - sz.x * pivot.x, pivotAt.y - sz.y * pivot.y, sz.x, sz.y}, scale};
}

UiRect RectTransform::Rect() const { return Compute().rect; }
Vec2 RectTransform::Scale() const { return Compute().scale; }

float RectTransform::Alpha() const {
  float a = alpha;
  for (const RectTransform* p = ParentOf(object()); p; p = ParentOf(p->object())) a *= p->alpha;
  return a;
}

void RectTransform::Awake() { runtime().Service<UiSystem>(); }

void RectTransform::Describe(nlohmann::json& entry) const {
  UiRect r = Rect();
  entry["rect"] = {r.x, r.y, r.w, r.h};
}

CARROM_PUBLISH(RectTransform, CARROM_FIELD(alpha), CARROM_FIELD(offset))

}  // namespace engine
