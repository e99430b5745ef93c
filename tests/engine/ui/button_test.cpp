/*
 * Sends scripted pointer events through the UI and checks which button receives them, when a press
 * and release count as a click, and how a button's state tints what is drawn. The fixture's Press,
 * Move and Release each queue one event and tick one frame, so its effect can be read right after
 * the call. Elements and listeners are set up first and flushed before the first event. The last
 * test uses the render fixture instead and compares pixels.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// `name` becomes part of the generated test's name, so it must be unique and hold only letters,
// digits and underscores, as GoogleTest requires.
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
  // The expected state is worked out from the rect, which spans x 100..300 and y 100..200: a press
  // at (50, 150) misses it, and one at (150, 150) counts only while the button is interactable.
  EXPECT_EQ(button->isPressed(), GetParam().interactable && area.Contains(GetParam().press));
  Release(GetParam().release);
  EXPECT_EQ(clicks, GetParam().clicked ? 1 : 0);
  // The release ends the pressed state whether or not it produced a click, so a release outside
  // must not leave the button held.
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
  // The cover has no button of its own, yet it still takes the press: being the topmost element
  // under the pointer is enough to block what lies below.
  Object* cover = Element("Dialog", {0, 0, 400, 400});  // created later: drawn over the button
  rt_.Flush();
  Press({150, 150});
  Release({150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui().ElementAt({150, 150}), cover);

  // At alpha 0 the cover no longer takes the pointer although it is still active, so the same
  // press now reaches the button.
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
  // The answer follows the latest pointer position, with no button held: (130, 120) lies within
  // the button's rect, while (700, 700) is outside every element.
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
  // The press was accepted while the button was interactable and the release is inside it, so only
  // a check made after the press can stop this click.
  button->interactable = false;
  Release({150, 150});
  EXPECT_EQ(clicks, 0);
}

using ButtonLook = RenderFixture;

// A white button with a white child (its label) over the dark clear colour: disabled, both are dimmed to half
// brightness at 60% opacity; interactable again, both are white.
TEST_F(ButtonLook, StateColourCoversTheButtonAndItsLabel) {
  Object* o = rt_.CreateObject("Button");
  o->AddComponent<RectTransform>()->Place({0, 0}, {200, 100}, {100, 50});  // 0..200 x 0..100
  o->AddComponent<Image>();
  auto* button = o->AddComponent<Button>();
  Object* label = rt_.CreateObject("Label", o);
  label->AddComponent<RectTransform>()->Place({1, 0}, {100, 100}, {50, 50});  // beside it: 200..300
  label->AddComponent<Image>();
  rt_.Flush();
  const struct {
    bool interactable;
    int red;
  } cases[] = {{false, 83}, {true, 255}};  // 128 * 0.6 + 16 * 0.4 = 83
  // The same button is drawn disabled first and then enabled, so the second pass also shows that
  // the dimming is lifted again and does not stick.
  for (const auto& c : cases) {
    button->interactable = c.interactable;
    Shoot();
    for (int x : {100, 250}) EXPECT_NEAR(At(x, 50).r, c.red, 2) << "interactable " << c.interactable << " x " << x;
  }
}

}  // namespace
}  // namespace engine
