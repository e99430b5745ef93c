#pragma once
// Where a kit element sits in its parent's rect, in the 1080 x 1920 reference layout (pixels, y down), as the
// RectTransform reads it. The default fills the parent; the helpers name the two other ways the game places
// things: pinned to an anchor point of the parent, or centred on a point measured from its top-left corner.
#include <string>

#include "engine/core/math.h"

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace game::ui {

struct Place {
  engine::Vec2 anchorMin{0, 0}, anchorMax{1, 1};
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec2 size{};  // added to the span between the anchors; the whole size when they meet
  engine::Vec2 offset{};
};

// The parent's rect, inset by `margin` pixels on every side.
Place Fill(float margin = 0);
// Pinned by its own point `anchor` to the same point of the parent (e.g. {0.5, 0}: top centre), moved by offset.
Place Anchored(engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset = {});
// Centred on `centre`, pixels from the parent's top-left corner.
Place Centred(engine::Vec2 centre, engine::Vec2 size);

// A bare UI element: an object under `parent` with a RectTransform placed by `place`.
engine::Object* Element(engine::Object* parent, const std::string& name, const Place& place = {});
// A root UI element that fills the screen: the parent of a scene's interface.
engine::Object* Canvas(engine::Runtime& rt, const std::string& name);
// The whole screen under a canvas's layout: anchored to the layout's corners and grown by what a taller or wider
// screen has more, so a dialog's shade reaches the screen's edges.
engine::Object* WholeScreen(engine::Object* canvas, const std::string& name);
// That placement, for an element that is itself to cover the screen.
Place WholeScreenPlace();
// The centre of the screen, in a whole-screen element.
engine::Vec2 ScreenCentre();

}  // namespace game::ui
