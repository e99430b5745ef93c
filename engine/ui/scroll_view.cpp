/*
 * Keeps a normalized position and turns it into the content's vertical offset, which Apply
 * rewrites along with the vertical anchors and pivot.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/published_fields.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float ScrollView::ScrollRange() const {
  auto* viewport = GetComponent<RectTransform>();
  if (!content || !viewport) return 0;
  return std::max(0.0f, content->Rect().h - viewport->Rect().h);
}

void ScrollView::Drag(float dy) {
  float range = ScrollRange();
  // Dividing by the range makes the content follow the pointer; Apply then clamps any overshoot.
  if (range > 0) verticalNormalizedPosition += dy / range;
  Apply();
}

void ScrollView::Apply() {
  float range = ScrollRange();
  verticalNormalizedPosition = range > 0 ? Clamp01(verticalNormalizedPosition) : 1;
  if (!content) return;
  content->anchorMin.y = content->anchorMax.y = 0;
  content->pivot.y = 0;
  // Position 0.25 with a range of 400 gives -300, lifting the content's top above the viewport's.
  content->offset.y = -(1 - verticalNormalizedPosition) * range;
}

CARROM_PUBLISH(ScrollView, CARROM_FIELD(verticalNormalizedPosition))

}  // namespace engine
