#pragma once
// The glide rule shared by the striker, the slider knob and the pieces: each frame moves from the current
// position towards the target by clamp(elapsed / length, 0, 1), so the motion eases in and stands exactly on
// the target once the time is up. The owner tests TimeUp() at the start of its frame, before stepping.
#include "engine/core/math.h"

namespace game {

struct Glide {
  static constexpr float kSlack = 1e-4f;  // seconds
  bool running = false;
  float elapsed = 0;  // seconds since the glide began
  float length = 1;   // seconds

  void Start() {
    running = true;
    elapsed = 0;
  }
  // Up once the glide has stood on its target for a step. The slack absorbs the rounding of summed frame lengths:
  // sixty frames of 1/60 s add up to just under one second, which kept a striker that already stood at home
  // from being grabbed for two more frames, and a quick pull begun then ended off the striker and fired nothing.
  bool TimeUp() const { return running && elapsed >= length - kSlack; }
  // The report's form of a glide: whether it runs (a converter for CARROM_FIELD_AS).
  static bool Running(const Glide& glide) { return glide.running; }
  engine::Vec3 Step(engine::Vec3 current, engine::Vec3 target, float dt) {
    elapsed += dt;
    const bool over = elapsed >= length - kSlack;
    return over ? target : engine::Vec3::Lerp(current, target, elapsed / length);
  }
};

}  // namespace game
