/*
 * Checks the mapping between a scroll view's normalized position and its content's place, first by
 * calling Drag directly and then with pointer events. Position 1 shows the top of the content and
 * 0 the bottom; a drag adds its distance divided by the travel, and the result is clamped to that
 * range. The pointer test also covers how scrolling and clicking share one press.
 */
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// A 400-pixel viewport at y 100 over 1000 pixels of content: 600 pixels of travel.
class ScrollViewTest : public UiFixture {
 protected:
  ScrollViewTest() {
    viewport_ = Element("List", {100, 100, 600, 400});
    scroll_ = viewport_->AddComponent<ScrollView>();
    Object* content = rt_.CreateObject("List Content", viewport_);
    scroll_->content = content->AddComponent<RectTransform>();
    scroll_->content->anchorMin = {0, 0};
    scroll_->content->anchorMax = {1, 0};
    // Both anchors lie at y 0, so the height comes from size.y alone.
    scroll_->content->size = {0, 1000};
    rt_.Flush();
  }
  Object* viewport_;
  ScrollView* scroll_;
};

struct DragCase {
  float start, dy, end;
};

class ScrollViewClamp : public ScrollViewTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ScrollViewClamp, DragMovesByTheTravelAndClamps) {
  scroll_->verticalNormalizedPosition = GetParam().start;
  scroll_->Drag(GetParam().dy);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition, GetParam().end, 1e-5f);
  // The content top sits (1 - position) * travel above the viewport top.
  EXPECT_NEAR(scroll_->content->Rect().y, 100 - (1 - GetParam().end) * 600, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Drags, ScrollViewClamp,
                         ::testing::Values(DragCase{1, -300, 0.5f}, DragCase{1, -5000, 0}, DragCase{0.5f, 5000, 1},
                                           DragCase{1, 50, 1}, DragCase{0, -10, 0}, DragCase{0.25f, 60, 0.35f},
                                           DragCase{3, 0, 1}, DragCase{-2, 0, 0}));

TEST_F(ScrollViewTest, ContentThatFitsStaysAtTheTop) {
  // 300 pixels fit in the 400-pixel viewport, so there is no travel to divide by and the position
  // goes to 1 whatever it was.
  scroll_->content->size.y = 300;
  scroll_->verticalNormalizedPosition = 0.2f;
  scroll_->Drag(-100);
  EXPECT_EQ(scroll_->verticalNormalizedPosition, 1);
  EXPECT_EQ(scroll_->ScrollRange(), 0);
}

TEST_F(ScrollViewTest, PointerDragOnAButtonInTheListScrollsAndDoesNotClick) {
  Object* row = Element("Row", {120, 150, 560, 80}, scroll_->content->object());
  auto* button = row->AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  rt_.Flush();
  Press({300, 300});  // on the row, which sits at 250..330
  Move({300, 200});
  Move({300, 100});
  // The row has followed the pointer to 50..130, so this release is still over the button; it is
  // the drag that rules out the click.
  Release({300, 100});
  EXPECT_NEAR(scroll_->verticalNormalizedPosition, 1 - 200.0f / 600, 1e-4f);
  EXPECT_EQ(clicks, 0);

  // The row moved up with the content to 50..130: the part above the viewport (top 100) is clipped away.
  EXPECT_NEAR(row->GetComponent<RectTransform>()->Rect().y, 50, 1e-3f);
  Press({300, 70});
  Release({300, 70});
  EXPECT_EQ(clicks, 0);
  // 110 lies in the strip of the row that is still visible, 100..130, so a plain press clicks
  // again after the drag.
  Press({300, 110});
  Release({300, 110});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
