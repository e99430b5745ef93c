/*
 * Slides an object by blending position and scale from a start captured in MoveTo, with Update
 * advancing the clock and Apply writing the result.
 */
#include "game/cards/card_mover.h"

#include <nlohmann/json.hpp>

#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"

namespace game {

void CardMover::MoveTo(engine::Vec3 target, float scale, float seconds) {
  // Starting from the current place lets a move begun halfway through another carry on without a
  // jump.
  from_ = object()->Position();
  fromScale_ = object()->transform.localScale.x;
  to_ = target;
  toScale_ = scale;
  elapsed_ = 0;
  length_ = seconds;
  moving_ = seconds > 0;
  if (!moving_) Apply(1);
}

void CardMover::Update() {
  if (!moving_) return;
  elapsed_ += runtime().DeltaTime();
  // Clamping makes a late frame land exactly: 0.6 s into a 0.5 s move gives 1, which also ends it.
  const float t = engine::Clamp01(elapsed_ / length_);
  Apply(t);
  moving_ = t < 1;
}

void CardMover::Apply(float t) {
  object()->SetPosition(engine::Vec3::Lerp(from_, to_, t));
  const float s = fromScale_ + (toScale_ - fromScale_) * t;
  object()->transform.localScale = {s, s, 1};
}

CARROM_PUBLISH(CardMover, engine::Field("moving", &CardMover::moving_),
               engine::Field("target", [](const CardMover& m) { return engine::Vec2{m.to_.x, m.to_.y}; }))

}  // namespace game
