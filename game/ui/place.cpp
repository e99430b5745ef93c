#include "game/ui/place.h"

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"

namespace game::ui {

// The size is added to the parent's full span, so a margin of 16 takes 32 off each dimension, 16
// per side.
Place Fill(float margin) { return {.size = {-2 * margin, -2 * margin}}; }

Place Anchored(engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset) {
  return {anchor, anchor, anchor, size, offset};
}

Place Centred(engine::Vec2 centre, engine::Vec2 size) {
  // Both anchors meet at the top-left corner and the pivot stays at its default middle, so the
  // offset is the centre itself.
  return {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .size = size, .offset = centre};
}

namespace {

engine::Object* Placed(engine::Object* o, const Place& place) {
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->anchorMin = place.anchorMin;
  rect->anchorMax = place.anchorMax;
  rect->pivot = place.pivot;
  rect->size = place.size;
  rect->offset = place.offset;
  return o;
}

}  // namespace

engine::Object* Element(engine::Object* parent, const std::string& name, const Place& place) {
  return Placed(parent->runtime().CreateObject(name, parent), place);
}

engine::Object* Canvas(engine::Runtime& rt, const std::string& name) { return Placed(rt.CreateObject(name), {}); }

Place WholeScreenPlace() {
  const engine::Vec2 more{static_cast<float>(engine::Screen::width() - engine::Screen::kReferenceWidth),
                          static_cast<float>(engine::Screen::height() - engine::Screen::kReferenceHeight)};
  return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = more};
}

engine::Object* WholeScreen(engine::Object* canvas, const std::string& name) {
  return Element(canvas, name, WholeScreenPlace());
}

engine::Vec2 ScreenCentre() {
  return {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2};
}

}  // namespace game::ui
