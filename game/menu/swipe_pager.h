#pragma once
// The swipe pagers of the menu's panels: a horizontal row of picture elements, one of them focused and drawn
// larger. A swipe past SwipeThreshold (pixels) moves the focus one element (right: back, left: forward), never
// past either end; anything shorter settles the row back. The row settles onto its target in a third of a second,
// and each element's scale eases towards ScaleMax (focused) or ScaleMin.
//
// Carousel2 counts only a flick: the swipe amount is the pointer's movement in one frame, and the row does not
// follow the finger. Carousel lets the row follow the finger, counts the distance from where the touch began, and
// moves the focus once per touch. Both take presses that land on their own area. CreateProfile pages like Carousel
// through pages of one width, taking presses anywhere on the screen once its start-up has run; its focused page
// grows to 1.2 and the others are drawn at half opacity. While a swipe is under way the
// elements' pictures stop taking the pointer, so the release of a swipe clicks nothing under it; a tap still
// reaches them. Elements are UI objects placed by the scene; the pager moves them by their RectTransform offset.
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Graphic;
class Object;
}

namespace game {

class SwipePager : public engine::Component {
 public:
  static constexpr float kSettleSeconds = 0.333f;

  std::vector<engine::Object*> Elements;
  float ScaleMin = 0.7f, ScaleMax = 1;
  engine::Vec2 Spacing{30, 0};
  float SwipeThreshold = 30;
  int currentSelection = 1;  // the focused element is currentSelection - 1
  bool UserInteractionEnabled = true;

  int Focused() const { return currentSelection - 1; }
  // Moves the focus by one element as a completed swipe does (direction > 0: back, the way a right swipe goes).
  void Swipe(float direction);

  void Start() override;
  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 protected:
  virtual bool followsFinger() const = 0;
  virtual bool takesPressesAnywhere() const { return false; }
  virtual bool ready() const { return true; }
  virtual float sideAlpha() const { return 1; }  // the opacity of the pages that are not focused

 private:
  void Press(engine::Vec2 at);
  void Drag(engine::Vec2 at);
  void Release();
  void Settle(float dt);
  void Layout(float dt);
  void SetChildrenTakePointer(bool take);
  float OffsetOf(int index) const;  // the row's distance from element 0 to element index
  bool Inside(engine::Vec2 at) const;

  float position = 0, lastPosition = 0, offset = 0, time = kSettleSeconds;
  engine::Vec2 inputPositionStart{}, inputPositionEnd{};
  float positionDelta = 0;
  bool processInput = false, pressed_ = false;
  float originX_ = 0;  // element 0's offset as the scene placed it
  std::vector<std::pair<engine::Graphic*, bool>> muted_;  // pictures kept off the pointer, with their own setting
};

class Carousel2 : public SwipePager {
 public:
  CARROM_COMPONENT("Carousel2")

 protected:
  bool followsFinger() const override { return false; }
};

class Carousel : public SwipePager {
 public:
  CARROM_COMPONENT("Carousel")

 protected:
  bool followsFinger() const override { return true; }
};

class CreateProfile : public SwipePager {
 public:
  CARROM_COMPONENT("CreateProfile")

  CreateProfile() {
    ScaleMax = 1.2f;
    ScaleMin = 0.7f;
  }
  bool startWelcomeScreen = false;  // set by start-up: paging waits for it

  void Start() override;

 protected:
  bool followsFinger() const override { return true; }
  bool takesPressesAnywhere() const override { return true; }
  bool ready() const override { return startWelcomeScreen; }
  float sideAlpha() const override { return 0.5f; }
};

}  // namespace game
