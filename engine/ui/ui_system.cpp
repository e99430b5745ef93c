#include "engine/ui/ui_system.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Shared by ElementAt and Draw, so what is too faint to draw cannot be hit either.
constexpr float kInvisible = 0.01f;

// Starts at the object itself, skips disabled components and accepts nullptr, so a miss from
// ElementAt can be passed straight in.
template <class T>
T* Nearest(Object* o) {
  for (; o; o = o->Parent())
    if (T* t = o->GetComponent<T>(); t && t->enabled()) return t;
  return nullptr;
}

template <class T>
T* Live(const Runtime& rt, ObjectRef ref) {
  Object* o = rt.Resolve(ref);
  if (!o || !o->activeInHierarchy()) return nullptr;
  T* t = o->GetComponent<T>();
  return t && t->enabled() ? t : nullptr;
}

}  // namespace

template <class Fn>
void UiSystem::WalkFrom(Object* o, UiRect clip, Fade fade, Color tint, Fn& fn) const {
  if (o->IsDestroyed() || !o->activeSelf()) return;
  if (const auto* rect = o->GetComponent<RectTransform>()) {
    fade.alpha *= rect->alpha;
    if (rect->fadeAsOne && fade.group >= 1 && fade.alpha < 1) {
      fade.group = fade.alpha;
      fade.inGroup = 1;
    } else {
      fade.inGroup *= rect->alpha;
    }
    // A button's state colour covers everything drawn on it, its label too.
    if (const Button* button = o->GetComponent<Button>(); button && button->enabled()) {
      Color state = button->CurrentTint();
      tint = {tint.r * state.r, tint.g * state.g, tint.b * state.b, tint.a * state.a};
    }
    UiRect area = rect->Rect();
    fn({o, rect, area, clip, fade, tint});
    if (auto* scroll = o->GetComponent<ScrollView>(); scroll && scroll->enabled()) clip = clip.Intersect(area);
  }
  for (size_t i = 0; i < o->ChildCount(); ++i) WalkFrom(o->GetChild(i), clip, fade, tint, fn);
}

template <class Fn>
void UiSystem::Walk(Fn&& fn) const {
  UiRect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  for (Object* o : rt_.Objects())
    if (!o->Parent()) WalkFrom(o, screen, Fade{}, Color::White(), fn);
}

Object* UiSystem::ElementAt(Vec2 point) const {
  Object* hit = nullptr;
  Walk([&](const Visit& v) {
    if (v.fade.alpha < kInvisible || !v.clip.Contains(point) || !v.area.Contains(point)) return;
    for (auto& c : v.object->Components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->IsDestroyed() && g->enabled() && g->raycastTarget)
        hit = v.object;
  });
  return hit;
}

Object* UiSystem::ElementUnderPointer() const {
  const Input* input = rt_.FindService<Input>();
  return input ? ElementAt(input->position()) : nullptr;
}

InputField* UiSystem::focused() const { return Live<InputField>(rt_, focused_); }

void UiSystem::Focus(InputField* field) { focused_ = field ? field->object()->Ref() : ObjectRef{}; }

std::optional<Vec2> UiSystem::CentreOf(const Object& object) {
  const auto* rect = object.GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  return rect->Rect().Centre();
}

void UiSystem::BeginFrame(Runtime& rt) {
  const Input& input = rt.Service<Input>();
  Vec2 at = input.position();
  if (input.pressed()) Press(at);
  // The released case lets movement that arrives in the release frame still scroll, before Release
  // clears scroll_.
  if (ScrollView* scroll = Live<ScrollView>(rt_, scroll_); scroll && (input.held() || input.released())) {
    if (!dragging_ && std::fabs(at.y - pressAt_.y) >= ScrollView::kDragThreshold) {
      dragging_ = true;
      // Once the press has become a drag the button is let go, so Release finds none and does not
      // click.
      if (Button* b = Live<Button>(rt_, pressedButton_)) b->pressed_ = false;
      pressedButton_ = {};
      // Restarts from the press point so the threshold distance is not lost: pressed at y 500 and
      // now at 520, the first Drag gets 20.
      last_.y = pressAt_.y;
    }
    if (dragging_) scroll->Drag(at.y - last_.y);
  }
  last_ = at;
  if (input.released()) Release(at);
  if (!input.text().empty())
    if (InputField* field = focused(); field && field->interactable) field->Type(input.text());
}

void UiSystem::Press(Vec2 at) {
  pressAt_ = last_ = at;
  dragging_ = false;
  Object* hit = ElementAt(at);
  InputField* field = Nearest<InputField>(hit);
  // A press anywhere but on an interactable field takes the focus away.
  Focus(field && field->interactable ? field : nullptr);
  Button* button = Nearest<Button>(hit);
  if (button && button->interactable) {
    button->pressed_ = true;
    pressedButton_ = button->object()->Ref();
  } else {
    pressedButton_ = {};
  }
  ScrollView* scroll = Nearest<ScrollView>(hit);
  scroll_ = scroll ? scroll->object()->Ref() : ObjectRef{};
}

void UiSystem::Release(Vec2 at) {
  // Resolved before the reference is cleared; the press state is reset even when the button no
  // longer exists.
  Button* button = Live<Button>(rt_, pressedButton_);
  pressedButton_ = {};
  scroll_ = {};
  dragging_ = false;
  if (!button) return;
  button->pressed_ = false;
  // Clicks only if the pointer is still over the same button and that button is still
  // interactable.
  if (button->interactable && Nearest<Button>(ElementAt(at)) == button) button->Click();
}

void UiSystem::Draw(Renderer& renderer) {
  UiRect full{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  Walk([&](const Visit& v) {
    if (v.fade.alpha < kInvisible) return;
    bool clipped = v.clip.w < full.w || v.clip.h < full.h || v.clip.x > 0 || v.clip.y > 0;
    SDL_Rect c{};
    if (clipped)
      c = {static_cast<int>(std::floor(v.clip.x)), static_cast<int>(std::floor(v.clip.y)),
           static_cast<int>(std::ceil(v.clip.w)), static_cast<int>(std::ceil(v.clip.h))};
    renderer.SetClip(c);
    renderer.SetGroup(v.fade.group);
    for (auto& comp : v.object->Components())
      if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && !g->IsDestroyed() && g->enabled())
        g->Draw(renderer, v.area, v.tint, v.fade.inGroup);
  });
  renderer.SetClip({});
  renderer.SetGroup(1);
  DrawCaret(renderer);
}

void UiSystem::DrawCaret(Renderer& renderer) {
  InputField* field = focused();
  if (!field || !field->textComponent) return;
  // Blinks on game time, half a second on and half off.
  if (std::fmod(rt_.Time(), 1.0) >= 0.5) return;
  const Text& text = *field->textComponent;
  const UiRect& block = text.drawnBlock();
  float h = block.h > 0 ? block.h : static_cast<float>(text.fontSize);
  float y = block.h > 0 ? block.y : block.y - h / 2;
  SpriteDraw caret;
  caret.kind = SpriteDraw::Kind::Fill;
  caret.dst = {block.x + block.w + 2, y, 4, h};
  caret.tint = ToSdlColor(text.color);
  renderer.Add(caret);
}

}  // namespace engine
