#pragma once
// CardMover: moves its card object in a straight line from where it stands to a target position and scale over
// a given time, in game time, and stands exactly on the target when the time is up. A new move replaces the one
// running. Every card object of the card game carries one.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class CardMover : public engine::Component {
 public:
  CARROM_COMPONENT("CardMover")

  // seconds <= 0 places the card at once.
  void MoveTo(engine::Vec3 target, float scale, float seconds);
  bool moving() const { return moving_; }
  engine::Vec3 target() const { return to_; }

  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  void Apply(float t);

  engine::Vec3 from_{}, to_{};
  float fromScale_ = 1, toScale_ = 1;
  float elapsed_ = 0, length_ = 0;
  bool moving_ = false;
};

}  // namespace game
