#pragma once
// The glide rule shared by the striker, the slider knob and the pieces: each frame moves from the current
// position towards the target by clamp(elapsed / length, 0, 1), so the motion eases in and stands exactly on
// the target once the time is up. The owner tests TimeUp() at the start of its frame, before stepping.
#include "engine/core/math.h"

namespace game {

struct Glide {
  bool running = false;
  float elapsed = 0;  // seconds since the glide began
  float length = 1;   // seconds

  void Start() {
    running = true;
    elapsed = 0;
  }
  bool TimeUp() const { return running && elapsed > length; }
  // The report's form of a glide: whether it runs (a converter for CARROM_FIELD_AS).
  static bool Running(const Glide& glide) { return glide.running; }
  engine::Vec3 Step(engine::Vec3 current, engine::Vec3 target, float dt) {
    elapsed += dt;
    return engine::Vec3::Lerp(current, target, length > 0 ? elapsed / length : 1.0f);
  }
};

}  // namespace game
