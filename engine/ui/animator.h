#pragma once
// Short tweens driven by named triggers and bool parameters, configured per use: each trigger, and each value of
// each bool, names an AnimationState (a set of tweens of the object's alpha, scale or offset, each with its own
// delay and duration). SetTrigger starts the trigger's state; SetBool starts the state of the new value when the
// value changes. A state starts from its first values at once and ends on its last ones; the newest state
// replaces the one playing. Triggers and bools that have no state are still recorded, so a caller never needs to
// know how an animator was configured. Alpha and offset act on the RectTransform (alpha on a SpriteRenderer's
// tint when there is none), scale on the object's transform. Runs on game time while the object is active.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class Ease { Linear, OutCubic, OutBack };

struct Tween {
  enum class Property { Alpha, Scale, OffsetX, OffsetY };
  Property property = Property::Alpha;
  float from = 0, to = 1;
  float duration = 0.25f;
  float delay = 0;
  Ease ease = Ease::OutCubic;
  float ValueAt(float elapsed) const;
};

struct AnimationState {
  std::string name;
  std::vector<Tween> tweens;
  float Length() const;

  static AnimationState Fade(std::string name, float from, float to, float duration = 0.25f);
  static AnimationState Pop(std::string name, float duration = 0.3f);  // scale 0.6 -> 1 with an overshoot, fade in
  static AnimationState SlideY(std::string name, float fromOffset, float toOffset, float duration = 0.3f);
  // Pops in, holds, then fades out: a message that shows itself and goes away.
  static AnimationState Flash(std::string name, float hold = 1.5f);
};

class Animator : public Component {
 public:
  CARROM_COMPONENT("Animator")

  void AddTrigger(const std::string& trigger, AnimationState state);
  void AddBool(const std::string& parameter, AnimationState whenTrue, AnimationState whenFalse);

  void SetTrigger(const std::string& trigger);
  void SetBool(const std::string& parameter, bool value);
  bool GetBool(const std::string& parameter) const;

  bool isPlaying() const;
  const std::string& currentState() const { return current_.name; }
  int TriggerCount(const std::string& trigger) const;

  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  void Play(const AnimationState& state);
  void ApplyAt(float elapsed);

  std::map<std::string, AnimationState> triggers_;
  std::map<std::string, std::pair<AnimationState, AnimationState>> boolStates_;
  std::map<std::string, bool> bools_;
  std::map<std::string, int> triggerCounts_;
  std::string lastTrigger_;
  AnimationState current_;
  double startedAt_ = 0;
  bool playing_ = false;
};

}  // namespace engine
