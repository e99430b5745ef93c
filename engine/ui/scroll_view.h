#pragma once
// A vertically scrolling viewport (its own rect) over `content`, a RectTransform in its subtree whose top is
// kept at the viewport's top: verticalNormalizedPosition 1 shows the top of the content, 0 its bottom, always
// clamped to 0..1 (1 when the content fits). A vertical pointer drag that starts inside moves the content with
// the pointer. Everything in the subtree is clipped to the viewport, for drawing and for pointer hits.
#include "engine/core/component.h"

namespace engine {

class RectTransform;

class ScrollView : public Component {
 public:
  CARROM_COMPONENT("ScrollView")
  static constexpr float kDragThreshold = 16;  // reference pixels the pointer moves before a press becomes a drag

  RectTransform* content = nullptr;
  float verticalNormalizedPosition = 1;

  // Moves the content by a pointer movement of dy reference pixels (down is positive).
  void Drag(float dy);
  // How far (reference pixels) the content can move: its height minus the viewport's, at least 0.
  float ScrollRange() const;
  // Clamps the position and places the content accordingly; runs every frame and after each drag.
  void Apply();

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void Publish(nlohmann::json& fields) const override;
};

}  // namespace engine
