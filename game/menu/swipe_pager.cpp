/*
 * Moves a row of elements sideways by swipes and keeps one of them in focus. Each frame Update
 * reads the pointer, then Settle moves position towards its resting place, and Layout applies the
 * result to the elements. The resting place is -offset, where offset is the distance from the
 * first element to the focused one. The settling clock, time, is set to 0 to start a movement, and
 * at kSettleSeconds the row is at rest or held by the finger. processInput stays true from the
 * press until a swipe is recognised, so one press turns at most one page.
 */
#include "game/menu/swipe_pager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace game {
namespace {

using engine::Input;

engine::RectTransform* RectOf(engine::Object* o) { return o ? o->GetComponent<engine::RectTransform>() : nullptr; }

// An object counts as within itself, so a hit on the pager's own graphic passes too.
bool IsWithin(const engine::Object* o, const engine::Object* ancestor) {
  for (; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

// Keeps each graphic's own raycastTarget beside it, so that one which was off before the swipe is
// not switched on afterwards.
void CollectGraphics(engine::Object* o, std::vector<std::pair<engine::Graphic*, bool>>& out) {
  for (const auto& c : o->Components())
    if (auto* g = dynamic_cast<engine::Graphic*>(c.get())) out.emplace_back(g, g->raycastTarget);
  for (size_t i = 0; i < o->ChildCount(); ++i) CollectGraphics(o->GetChild(i), out);
}

}  // namespace

void SwipePager::Start() {
  if (Elements.empty()) return;
  // The first element's place in the scene is the origin for the whole row.
  if (engine::RectTransform* first = RectOf(Elements[0])) originX_ = first->offset.x;
  for (size_t i = 1; i < Elements.size(); ++i) Elements[i]->transform.localScale = {ScaleMin, ScaleMin, 0};
  // With a time step of 0 this sets places and alpha at once and leaves the scales alone.
  Layout(0);
}

// Sums the widths and gaps before the element: with widths of 200 and a spacing of 20, index 2
// lies at 440. An element without a RectTransform adds neither.
float SwipePager::OffsetOf(int index) const {
  float x = 0;
  for (int j = 0; j < index && j < static_cast<int>(Elements.size()); ++j)
    if (engine::RectTransform* r = RectOf(Elements[j])) x += r->size.x + Spacing.x;
  return x;
}

bool SwipePager::Inside(engine::Vec2 at) const {
  if (takesPressesAnywhere()) return true;
  engine::Object* hit = runtime().Service<engine::UiSystem>().ElementAt(at);
  return hit && IsWithin(hit, object());
}

void SwipePager::Update() {
  const float dt = runtime().DeltaTime();
  if (UserInteractionEnabled && ready() && !Elements.empty()) {
    const engine::Vec2 at = Input::mousePosition();
    if (Input::GetMouseButtonDown() && Inside(at))
      Press(at);
    else if (pressed_ && (Input::GetMouseButton() || Input::GetMouseButtonUp()))
      Drag(at);
    if (pressed_ && Input::GetMouseButtonUp()) Release();
  }
  Settle(dt);
  Layout(dt);
}

void SwipePager::Press(engine::Vec2 at) {
  pressed_ = true;
  processInput = true;
  inputPositionStart = inputPositionEnd = at;
  positionDelta = 0;
  lastPosition = position;
}

// Follows the pointer until the movement passes SwipeThreshold, then turns the page once; later
// movement in the same press is ignored.
void SwipePager::Drag(engine::Vec2 at) {
  if (followsFinger()) {
    positionDelta = at.x - inputPositionStart.x;
    if (processInput) {
      position = lastPosition + positionDelta;
      time = kSettleSeconds;  // the finger holds the row
    }
  } else {
    // Here the delta is the movement since the last frame, not since the press, so a slow drag may
    // never reach the threshold.
    positionDelta = at.x - inputPositionEnd.x;
  }
  inputPositionEnd = at;
  if (std::fabs(positionDelta) <= SwipeThreshold || !processInput) return;
  processInput = false;
  // From here until the release the elements' graphics are no pointer targets, so ending the swipe
  // over a button in them does not reach it.
  SetChildrenTakePointer(false);
  lastPosition = position;
  // At the last element a further swipe to the left keeps the selection and lets the row settle
  // back.
  const bool pastTheEnd = Focused() == static_cast<int>(Elements.size()) - 1 && positionDelta < 0;
  if (pastTheEnd)
    time = 0;
  else
    Swipe(positionDelta);
}

// A movement to the right goes to the previous element. currentSelection counts from 1 and is held
// between 1 and the number of elements, so a swipe right at the first one just settles back.
void SwipePager::Swipe(float direction) {
  const int count = static_cast<int>(Elements.size());
  currentSelection = direction > 0 ? std::max(1, currentSelection - 1) : std::min(count, currentSelection + 1);
  offset = OffsetOf(Focused());
  lastPosition = position;
  time = 0;
}

void SwipePager::Release() {
  if (processInput) {  // short of the threshold: back to the focused element
    lastPosition = position;
    time = 0;
  }
  pressed_ = false;
  processInput = false;
  SetChildrenTakePointer(true);
}

// Each frame covers a growing share of the distance still left. From 0 towards -300 in steps of
// 0.1 s, position goes to -90 and then to -216, as long as time is below kSettleSeconds.
void SwipePager::Settle(float dt) {
  if (time >= kSettleSeconds) return;
  time += dt;
  if (time >= kSettleSeconds) {
    // Lands exactly on the target, whatever distance the easing left.
    position = lastPosition = -offset;
    return;
  }
  position = lastPosition + std::clamp(3 * time, 0.0f, 1.0f) * (-offset - lastPosition);
  lastPosition = position;
}

void SwipePager::Layout(float dt) {
  // The share of the remaining scale change made in this frame: half at 0.1 s. The clamp stops a
  // long frame from overshooting.
  const float step = std::clamp(5 * dt, 0.0f, 1.0f);
  for (int i = 0; i < static_cast<int>(Elements.size()); ++i) {
    engine::Object* e = Elements[i];
    if (engine::RectTransform* r = RectOf(e)) {
      r->offset.x = originX_ + position + OffsetOf(i);
      r->alpha = i == Focused() ? 1 : sideAlpha();
    }
    const float target = i == Focused() ? ScaleMax : ScaleMin;
    engine::Vec3& s = e->transform.localScale;
    s.x += (target - s.x) * step;
    s.y += (target - s.y) * step;
    s.z += (0 - s.z) * step;
  }
}

// Turns the graphics off for the rest of a swipe and gives each its own setting back at the
// release. Calling it with true when nothing was muted does nothing.
void SwipePager::SetChildrenTakePointer(bool take) {
  if (!take) {
    for (engine::Object* e : Elements) CollectGraphics(e, muted_);
    for (auto& [graphic, own] : muted_) graphic->raycastTarget = false;
    return;
  }
  for (auto& [graphic, own] : muted_)
    if (!graphic->IsDestroyed()) graphic->raycastTarget = own;
  muted_.clear();
}

void CreateProfile::Start() {
  // The override replaces the base Start, so the row's origin and first layout have to be set up
  // by this call.
  SwipePager::Start();
  startWelcomeScreen = true;
}

CARROM_PUBLISH(SwipePager, CARROM_FIELD(currentSelection), engine::Field("focused", &SwipePager::Focused),
               CARROM_FIELD(position), CARROM_FIELD(offset), CARROM_FIELD(UserInteractionEnabled),
               CARROM_FIELD(processInput))

}  // namespace game
