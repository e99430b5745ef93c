#pragma once
// Places a UI object in the 1080 x 1920 reference layout (pixels, y down), relative to the rect of its nearest
// ancestor with a RectTransform, or to the reference layout as the screen centres it (Screen). Anchors are
// fractions of that parent rect; when anchorMin and anchorMax meet, `size` is the object's size, otherwise it is
// added to the span between them (0 stretches exactly). `offset` moves the pivot away from its anchor point. The
// object's transform scale (x, y) scales the rect about its pivot, and scales its children with it. `alpha`
// multiplies the opacity of everything drawn in the subtree; a subtree faded to (almost) nothing also stops taking
// pointer hits. With `fadeAsOne`, the subtree fades as one picture: composed at full opacity, then laid at its
// alpha over what lies under it, so its parts do not show through one another (for a whole interface or an opaque
// panel fading in or out; a group inside a group fades part by part).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 Centre() const { return {x + w / 2, y + h / 2}; }
  UiRect Intersect(const UiRect& o) const;
};

class RectTransform : public Component {
 public:
  CARROM_COMPONENT("RectTransform")

  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100, 100};
  Vec2 offset{};
  float alpha = 1;
  bool fadeAsOne = false;

  // Anchors both corners at one point of the parent (e.g. {0.5, 0} top centre) with a fixed size.
  RectTransform& Place(Vec2 anchor, Vec2 sizePixels, Vec2 offsetPixels = {});
  // Fills the parent, inset by `margin` pixels on every side.
  RectTransform& Stretch(float margin = 0);

  UiRect Rect() const;  // in screen layout pixels
  Vec2 Scale() const;   // the transform scales of this object and its UI ancestors, multiplied
  float Alpha() const;  // this subtree's alpha times its ancestors'
  static RectTransform* ParentOf(const Object* o);

  void Awake() override;  // brings up the UI service
  void Describe(nlohmann::json& entry) const override;
  void Publish(nlohmann::json& fields) const override;

 private:
  struct Layout {
    UiRect rect;
    Vec2 scale;
  };
  Layout Compute() const;
};

}  // namespace engine
