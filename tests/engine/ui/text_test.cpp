#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/harness/report.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

class TextLayout : public RenderFixture {
 protected:
  Text* Make(const std::string& s, float width, TextAnchor alignment = TextAnchor::UpperLeft) {
    Object* o = rt_.CreateObject("Caption");
    o->AddComponent<RectTransform>()->Place({0, 0}, {width, 600}, {100, 100});
    Text* t = o->AddComponent<Text>();
    t->text = s;
    t->fontSize = 40;
    t->alignment = alignment;
    rt_.Flush();
    return t;
  }
  // The block comes from drawing, so a changed property shows only after another Draw; calling
  // this again is what picks up the new `wrap` value.
  UiRect Block(Text* t) {
    rt_.Service<Renderer>().Draw();
    return t->drawnBlock();
  }
};

TEST_F(TextLayout, BreaksAtLineBreaksAndWrapsAtTheWidth) {
  float oneLine = Block(Make("Red recovered", 900)).h;
  ASSERT_GT(oneLine, 0);
  // The width of 900 holds these words on one line, so the second line comes from the line break
  // alone.
  EXPECT_NEAR(Block(Make("Red\nrecovered", 900)).h, 2 * oneLine, 1);
  UiRect wrapped = Block(Make("Putting opponent's last puck when Red is not recovered is Foul", 400));
  EXPECT_GE(wrapped.h, 3 * oneLine - 1);
  EXPECT_LE(wrapped.w, 400);
  Text* noWrap = Make("Putting opponent's last puck when Red is not recovered is Foul", 400);
  noWrap->wrap = false;
  EXPECT_NEAR(Block(noWrap).h, oneLine, 1);
  EXPECT_GT(Block(noWrap).w, 400);
}

// A line that does not fit its box is drawn smaller, centred as before and with its shape kept.
TEST_F(TextLayout, ShrinkToFitKeepsALongLineInsideItsRect) {
  Text* wide = Make("Computer (Hard) wins the match", 300, TextAnchor::MiddleCenter);
  wide->wrap = false;
  const UiRect full = Block(wide);
  ASSERT_GT(full.w, 300);
  wide->shrinkToFit = true;
  const UiRect fitted = Block(wide);
  EXPECT_NEAR(fitted.w, 300, 1);
  EXPECT_NEAR(fitted.h / fitted.w, full.h / full.w, 0.01);
  EXPECT_NEAR(fitted.x + fitted.w / 2, 250, 1);
  Text* fits = Make("Quit", 300, TextAnchor::MiddleCenter);
  fits->shrinkToFit = true;
  const float natural = Block(Make("Quit", 300)).w;
  EXPECT_NEAR(Block(fits).w, natural, 0.5) << "a text that fits keeps its size";
}

TEST_F(TextLayout, MarkupDoesNotTakeSpace) {
  float plain = Block(Make("Collect WHITE coins", 900)).w;
  // Measured tags would widen the block by far more than the 2 pixels allowed.
  EXPECT_NEAR(Block(Make("Collect <color=#ffffffff>WHITE</color> coins", 900)).w, plain, 2);
}

// The rect spans x 100..900 and y 100..700, which puts its centre at (500, 400); each alignment is
// checked at the point of the block that it pins.
TEST_F(TextLayout, AlignmentPlacesTheBlockInTheRect) {
  UiRect left = Block(Make("Quit", 800, TextAnchor::UpperLeft));
  UiRect centre = Block(Make("Quit", 800, TextAnchor::MiddleCenter));
  UiRect right = Block(Make("Quit", 800, TextAnchor::LowerRight));
  EXPECT_NEAR(left.x, 100, 1);
  EXPECT_NEAR(left.y, 100, 1);
  EXPECT_NEAR(centre.x + centre.w / 2, 500, 1);
  EXPECT_NEAR(centre.y + centre.h / 2, 400, 1);
  EXPECT_NEAR(right.x + right.w, 900, 1);
  EXPECT_NEAR(right.y + right.h, 700, 1);
}

TEST_F(TextLayout, ReportShowsTheStringAsWritten) {
  Make("You will lose <color=#ff0000ff>250</color> bet coins", 900);
  nlohmann::json report = BuildReport(rt_);
  bool found = false;
  for (auto& o : report["objects"])
    if (o["name"] == "Caption") {
      EXPECT_EQ(o["text"], "You will lose <color=#ff0000ff>250</color> bet coins");
      found = true;
    }
  // Without this flag the test would pass when the report holds no caption, as the loop would then
  // check nothing.
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace engine
