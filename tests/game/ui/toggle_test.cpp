/*
 * Checks that a toggle's state, sprite and change callback agree, whether the change comes from a
 * click or from Set. The fixture stores each reported value in heard_, so a test sees the order of
 * the reports as well as any that should not have been made.
 */
#include "game/ui/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game::ui {
namespace {

class ToggleTest : public engine::UiFixture {
 protected:
  ToggleSwitch* Make(bool on) {
    ToggleSwitch* toggle = Toggle(Canvas(rt_, "Canvas"), {.name = "Sound",
                                                          .place = Centred({540, 960}, {160, 80}),
                                                          .isOn = on,
                                                          .onValueChanged = [this](bool v) { heard_.push_back(v); }});
    rt_.Flush();
    return toggle;
  }
  // The point must stay the centre given in Make, or the click misses the toggle.
  void Click() {
    Press({540, 960});
    Release({540, 960});
  }
  std::vector<bool> heard_;
};

class ToggleFlip : public ToggleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ToggleFlip, EachClickFlipsItShowsTheStateAndReportsIt) {
  const bool start = GetParam();
  ToggleSwitch* toggle = Make(start);
  EXPECT_EQ(toggle->image->sprite, start ? toggle->onSprite : toggle->offSprite);
  EXPECT_TRUE(heard_.empty());  // the first state is no change
  Click();
  Click();
  Click();
  // An odd number of clicks ends on the opposite state. Starting from true the reports are false,
  // true, false, so reporting the old value instead of the new one would fail.
  EXPECT_EQ(heard_, (std::vector<bool>{!start, start, !start}));
  EXPECT_EQ(toggle->isOn(), !start);
  EXPECT_EQ(toggle->image->sprite, start ? toggle->offSprite : toggle->onSprite);
}

INSTANTIATE_TEST_SUITE_P(Starts, ToggleFlip, ::testing::Bool());

TEST_F(ToggleTest, SetReportsOnlyAChange) {
  ToggleSwitch* toggle = Make(true);
  toggle->Set(true);
  EXPECT_TRUE(heard_.empty());
  toggle->Set(false);
  // The toggle is already off, so this call adds no second report.
  toggle->Set(false);
  EXPECT_EQ(heard_, std::vector<bool>{false});
  EXPECT_EQ(toggle->image->sprite, toggle->offSprite);
}

}  // namespace
}  // namespace game::ui
