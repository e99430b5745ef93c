#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

struct ClickCase {
  const char* name;
  Vec2 press, release;
  bool interactable;
  bool clicked;
};

class ButtonClick : public UiFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClick, ClickIsPressAndReleaseInsideAnInteractableButton) {
  Object* o = Element("Play", {100, 100, 200, 100});
  auto* button = o->AddComponent<Button>();
  button->interactable = GetParam().interactable;
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  rt_.Flush();
  Press(GetParam().press);
  const UiRect area{100, 100, 200, 100};
  EXPECT_EQ(button->isPressed(), GetParam().interactable && area.Contains(GetParam().press));
  Release(GetParam().release);
  EXPECT_EQ(clicks, GetParam().clicked ? 1 : 0);
  EXPECT_FALSE(button->isPressed());
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, ButtonClick,
    ::testing::Values(ClickCase{"inside", {150, 150}, {250, 190}, true, true},
                      ClickCase{"releasedOutside", {150, 150}, {350, 150}, true, false},
                      ClickCase{"pressedOutside", {50, 150}, {150, 150}, true, false},
                      ClickCase{"disabled", {150, 150}, {150, 150}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

using ButtonHits = UiFixture;

TEST_F(ButtonHits, TopmostElementTakesThePressUnlessFadedOut) {
  Object* o = Element("Play", {100, 100, 200, 100});
  auto* button = o->AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  Object* cover = Element("Dialog", {0, 0, 400, 400});  // created later: drawn over the button
  rt_.Flush();
  Press({150, 150});
  Release({150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui().ElementAt({150, 150}), cover);

  cover->GetComponent<RectTransform>()->alpha = 0;
  Press({150, 150});
  Release({150, 150});
  EXPECT_EQ(clicks, 1);

  cover->SetActive(false);
  EXPECT_EQ(ui().ElementAt({150, 150}), o);
  EXPECT_EQ(ui().ElementAt({500, 500}), nullptr);
}

TEST_F(ButtonHits, PressOnAChildLabelReachesItsButton) {
  Object* o = Element("Play", {100, 100, 200, 100});
  auto* button = o->AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  Element("Play Icon", {120, 110, 40, 40}, o);
  rt_.Flush();
  Press({130, 120});
  Release({130, 120});
  EXPECT_EQ(clicks, 1);
  Move({130, 120});
  EXPECT_TRUE(ui().IsPointerOverUi());
  Move({700, 700});
  EXPECT_FALSE(ui().IsPointerOverUi());
}

TEST_F(ButtonHits, DisablingDuringThePressCancelsTheClick) {
  Object* o = Element("Play", {100, 100, 200, 100});
  auto* button = o->AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  rt_.Flush();
  Press({150, 150});
  button->interactable = false;
  Release({150, 150});
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
