#pragma once
// A hint that shows a gesture by moving its object to and fro: from its start (the anchor's position plus
// `offset`, or `offset` alone without an anchor) out by `sway` and back, easing at both ends, once every
// `period` seconds of game time. The tutorial's slide and pull hints use it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class HintSway : public engine::Component {
 public:
  CARROM_COMPONENT("HintSway")

  engine::Object* anchor = nullptr;
  engine::Vec3 offset{};
  engine::Vec3 sway{};
  float period = 1.6f;

  void OnEnable() override { startedAt_ = -1; }
  void Update() override;

 private:
  double startedAt_ = -1;
};

}  // namespace game
