/*
 * Plays one animation state at a time on the object it belongs to. The static builders make tween
 * lists, AddTrigger and AddBool file them by name, and SetTrigger and SetBool copy the chosen one
 * into current_ through Play. Update then turns the time since startedAt_ into property values
 * until the state's length has passed. Values come from elapsed time, not from the previous frame,
 * so a long frame skips ahead without drifting.
 */
#include "engine/ui/animator.h"

#include <algorithm>

#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

float Eased(Ease e, float t) {
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::OutCubic:
      return 1 - (1 - t) * (1 - t) * (1 - t);
    // Overshoots before settling: t = 0 gives 0, t = 0.5 gives about 1.09 and t = 1 gives 1. Pop's
    // scale, from 0.6 to 1, is therefore about 1.035 halfway.
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      return 1 + c3 * (t - 1) * (t - 1) * (t - 1) + c1 * (t - 1) * (t - 1);
    }
  }
  return t;
}

}  // namespace

float Tween::ValueAt(float elapsed) const {
  // A tween without duration is a step at its delay, which avoids dividing by zero. Otherwise
  // clamping holds `from` before the delay and `to` after the end.
  float t = duration > 0 ? Clamp01((elapsed - delay) / duration) : (elapsed >= delay ? 1.0f : 0.0f);
  return from + (to - from) * Eased(ease, t);
}

float AnimationState::Length() const {
  float len = 0;
  for (const Tween& t : tweens) len = std::max(len, t.delay + t.duration);
  return len;
}

AnimationState AnimationState::Fade(std::string name, float from, float to, float duration) {
  return {std::move(name), {{Tween::Property::Alpha, from, to, duration, 0, Ease::Linear}}};
}

AnimationState AnimationState::Pop(std::string name, float duration) {
  return {std::move(name),
          {{Tween::Property::Scale, 0.6f, 1, duration, 0, Ease::OutBack},
           {Tween::Property::Alpha, 0, 1, duration * 0.5f, 0, Ease::Linear}}};
}

AnimationState AnimationState::SlideY(std::string name, float fromOffset, float toOffset, float duration) {
  return {std::move(name), {{Tween::Property::OffsetY, fromOffset, toOffset, duration, 0, Ease::OutCubic}}};
}

// With hold 1.5 the fade-out starts at 1.8 s, after Pop's default 0.3 s and the hold, and ends at
// 2.1 s. The delay counts on that default, so the two must change together.
AnimationState AnimationState::Flash(std::string name, float hold) {
  AnimationState s = Pop(std::move(name));
  s.tweens.push_back({Tween::Property::Alpha, 1, 0, 0.3f, 0.3f + hold, Ease::Linear});
  return s;
}

void Animator::AddTrigger(const std::string& trigger, AnimationState state) { triggers_[trigger] = std::move(state); }

void Animator::AddBool(const std::string& parameter, AnimationState whenTrue, AnimationState whenFalse) {
  boolStates_[parameter] = {std::move(whenTrue), std::move(whenFalse)};
  // emplace keeps a value that SetBool recorded earlier; otherwise the bool starts false, so a
  // first SetBool(false) plays nothing.
  bools_.emplace(parameter, false);
}

void Animator::SetTrigger(const std::string& trigger) {
  ++triggerCounts_[trigger];
  lastTrigger_ = trigger;
  if (auto it = triggers_.find(trigger); it != triggers_.end()) Play(it->second);
}

void Animator::SetBool(const std::string& parameter, bool value) {
  auto [it, inserted] = bools_.emplace(parameter, value);
  if (!inserted && it->second == value) return;
  it->second = value;
  if (auto s = boolStates_.find(parameter); s != boolStates_.end()) Play(value ? s->second.first : s->second.second);
}

bool Animator::GetBool(const std::string& parameter) const {
  auto it = bools_.find(parameter);
  return it != bools_.end() && it->second;
}

int Animator::TriggerCount(const std::string& trigger) const {
  auto it = triggerCounts_.find(trigger);
  return it == triggerCounts_.end() ? 0 : it->second;
}

bool Animator::isPlaying() const { return playing_; }

void Animator::Play(const AnimationState& state) {
  // Works on a copy, so a later AddTrigger under the same name leaves the running state alone.
  // Properties the new state has no tween for keep the value they last had.
  current_ = state;
  startedAt_ = runtime().Time();
  playing_ = true;
  ApplyAt(0);
}

void Animator::Update() {
  if (!playing_) return;
  float elapsed = static_cast<float>(runtime().Time() - startedAt_);
  // Applied before the end check so that the last frame lands on the final values: at 0.5 s a 0.3
  // s tween is clamped to its end.
  ApplyAt(elapsed);
  if (elapsed >= current_.Length()) playing_ = false;
}

void Animator::ApplyAt(float elapsed) {
  auto* rect = GetComponent<RectTransform>();
  auto* sprite = GetComponent<SpriteRenderer>();
  // Tweens of one property apply in list order; one that has not begun yet leaves the property to an earlier
  // one (the fade-out after a hold), or, when it is the first, shows its starting value.
  const std::vector<Tween>& tweens = current_.tweens;
  for (size_t i = 0; i < tweens.size(); ++i) {
    const Tween& t = tweens[i];
    bool waiting = elapsed < t.delay;
    if (waiting && std::any_of(tweens.begin(), tweens.begin() + static_cast<std::ptrdiff_t>(i),
                               [&](const Tween& o) { return o.property == t.property; }))
      continue;
    float v = t.ValueAt(elapsed);
    switch (t.property) {
      case Tween::Property::Alpha:
        if (rect)
          rect->alpha = v;
        else if (sprite)
          sprite->tint.a = v;
        break;
      case Tween::Property::Scale:
        object()->transform.localScale.x = object()->transform.localScale.y = v;
        break;
      case Tween::Property::OffsetX:
        if (rect) rect->offset.x = v;
        break;
      case Tween::Property::OffsetY:
        if (rect) rect->offset.y = v;
        break;
    }
  }
}

CARROM_PUBLISH(Animator, Field("state", &Animator::currentState), Field("isPlaying", &Animator::playing_),
               Field("lastTrigger", &Animator::lastTrigger_), Field("triggers", &Animator::triggerCounts_),
               Field("bools", &Animator::bools_))

}  // namespace engine
