#include "game/ui/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/place.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game::ui {
namespace {

using engine::UiRect;

class DialogTest : public engine::UiFixture {
 protected:
  // A full-screen canvas holding a dialog with `buttons` buttons, open; each click appends the button's index.
  engine::Object* Open(int buttons, const std::string& title = "") {
    DialogDef def{.name = "Confirm", .title = title, .message = "Spend 50 coins?", .open = true};
    // The handler copies i, so each button keeps its own index after the loop ends: with two
    // buttons, Choice0 appends 0 and Choice1 appends 1.
    for (int i = 0; i < buttons; ++i)
      def.buttons.push_back({.name = "Choice" + std::to_string(i), .label = "OK", .onClick = [this, i] {
                               clicked_.push_back(i);
                             }});
    engine::Object* dialog = Dialog(Canvas(rt_, "Canvas"), def);
    rt_.Flush();
    return dialog;
  }
  static UiRect RectOf(engine::Object* o) { return o->GetComponent<engine::RectTransform>()->Rect(); }
  // The box has to exist, but the part may not: the layout test takes a null result to mean that
  // no title was built.
  engine::Object* Part(engine::Object* dialog, const std::string& name) {
    return dialog->FindChild("ConfirmBox")->FindChild(name);
  }
  // Also used on a part of a closed dialog, whose rectangle can still be read, to show that a
  // click there does nothing.
  void Click(engine::Object* o) {
    Press(RectOf(o).Centre());
    Release(RectOf(o).Centre());
  }
  std::vector<int> clicked_;
};

class DialogChoice : public DialogTest, public ::testing::WithParamInterface<int> {};

TEST_P(DialogChoice, EachButtonRunsItsOwnHandlerAndClosesTheDialog) {
  engine::Object* dialog = Open(3);
  Click(Part(dialog, "Choice" + std::to_string(GetParam())));
  EXPECT_EQ(clicked_, std::vector<int>{GetParam()});
  EXPECT_FALSE(dialog->activeSelf());
  // Closed, it takes no more clicks.
  Click(Part(dialog, "Choice0"));
  EXPECT_EQ(clicked_.size(), 1u);
}

// One run for each button of the three-button dialog, so the first, middle and last are all tried.
INSTANTIATE_TEST_SUITE_P(Buttons, DialogChoice, ::testing::Values(0, 1, 2));

// This holds only if the dialog closes before it runs the handler. In the other order the close
// would undo the handler's SetActive(true).
TEST_F(DialogTest, AHandlerMayOpenTheDialogAgain) {
  // Declared ahead of the call because the handler captures it by reference; it is read only on
  // the click, when the assignment is done.
  engine::Object* dialog = nullptr;
  dialog = Dialog(Canvas(rt_, "Canvas"), {.name = "Confirm",
                                          .buttons = {{.name = "Again", .onClick = [&] { dialog->SetActive(true); }}},
                                          .open = true});
  rt_.Flush();
  Click(Part(dialog, "Again"));
  EXPECT_TRUE(dialog->activeSelf());
}

TEST_F(DialogTest, ItsShadeTakesThePointerFromWhatLiesUnder) {
  engine::Object* under = Element("Under", {0, 0, 1080, 1920});
  int underClicks = 0;
  under->AddComponent<engine::Button>()->AddListener([&] { ++underClicks; });
  engine::Object* dialog = Open(1);
  // This point lies within the 1080 by 1920 button below, so without the shade the press and
  // release would count as a click on it. The dialog must also stay open, since a click on the
  // shade is no answer.
  Press({40, 40});
  Release({40, 40});
  EXPECT_EQ(underClicks, 0);
  EXPECT_TRUE(dialog->activeSelf());
}

// A button left out before the dialog opens (e.g. one that only applies before a match) leaves the others centred
// in the box, as a row of that many would be.
TEST_F(DialogTest, ARowWithAButtonHiddenStaysCentred) {
  engine::Object* dialog = Open(3);
  dialog->SetActive(false);
  Part(dialog, "Choice2")->SetActive(false);
  dialog->SetActive(true);
  rt_.Flush();
  const UiRect box = RectOf(dialog->FindChild("ConfirmBox"));
  const float left = RectOf(Part(dialog, "Choice0")).Centre().x, right = RectOf(Part(dialog, "Choice1")).Centre().x;
  EXPECT_NEAR((left + right) / 2, box.Centre().x, 0.5f);
  EXPECT_LT(left, right);
  // Shown again, the three spread as before.
  dialog->SetActive(false);
  Part(dialog, "Choice2")->SetActive(true);
  dialog->SetActive(true);
  rt_.Flush();
  EXPECT_NEAR(RectOf(Part(dialog, "Choice1")).Centre().x, box.Centre().x, 0.5f);
}

// On a screen taller than the layout, a dialog over a canvas shades the bands above and below it too, and its box
// stays where the layout puts it.
TEST_F(DialogTest, AWholeScreenShadeReachesTheBandsOfATallScreen) {
  engine::Screen::Set(1080, 2340);
  engine::Object* canvas = Canvas(rt_, "Canvas");
  engine::Object* plain = Dialog(canvas, {.name = "Plain", .open = true});
  engine::Object* whole = Dialog(canvas, {.name = "Whole", .open = true, .wholeScreen = true});
  rt_.Flush();
  const UiRect shade = RectOf(whole), layout = RectOf(plain);
  EXPECT_LT(shade.h, 2340.5f);
  EXPECT_GT(shade.h, layout.h + 400);
  EXPECT_NEAR(shade.Centre().y, layout.Centre().y, 0.5f);
  EXPECT_NEAR(RectOf(whole->FindChild("WholeBox")).Centre().y, RectOf(plain->FindChild("PlainBox")).Centre().y, 0.5f);
  engine::Screen::Set(1080, 1920);
}

// The parts stack inside the box without overlapping: title, message, then the buttons in a row, in order.
struct LayoutCase {
  int buttons;
  const char* title;
};

class DialogLayout : public DialogTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(DialogLayout, PartsStackInsideTheBoxWithoutOverlapping) {
  engine::Object* dialog = Open(GetParam().buttons, GetParam().title);
  const UiRect box = RectOf(dialog->FindChild("ConfirmBox"));
  // Touching an edge of the box still counts as inside.
  auto inside = [&](const UiRect& r) {
    return r.x >= box.x && r.y >= box.y && r.x + r.w <= box.x + box.w && r.y + r.h <= box.y + box.h;
  };
  const UiRect message = RectOf(Part(dialog, "ConfirmMessage"));
  EXPECT_TRUE(inside(message));
  EXPECT_GT(message.h, 0);
  if (engine::Object* title = Part(dialog, "ConfirmTitle")) {
    EXPECT_TRUE(inside(RectOf(title)));
    // y grows downwards: the title's bottom edge may touch the message's top but not pass it.
    EXPECT_LE(RectOf(title).y + RectOf(title).h, message.y);
  } else {
    // Without a title part the case must not have asked for one, so a title lost in building fails
    // here.
    EXPECT_STREQ(GetParam().title, "");
  }
  // The right edge of the previous button, or the box's left edge for the first. Each button must
  // start strictly beyond it, which checks both the order and a gap.
  float right = box.x;
  for (int i = 0; i < GetParam().buttons; ++i) {
    const UiRect b = RectOf(Part(dialog, "Choice" + std::to_string(i)));
    EXPECT_TRUE(inside(b)) << i;
    EXPECT_GE(b.y, message.y + message.h) << i;
    EXPECT_GT(b.x, right) << i;
    right = b.x + b.w;
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLayout,
                         ::testing::Values(LayoutCase{1, ""}, LayoutCase{2, ""}, LayoutCase{2, "Shop"},
                                           LayoutCase{3, "Daily reward"}, LayoutCase{4, ""}));

}  // namespace
}  // namespace game::ui
