#pragma once
// A corner pocket: a trigger zone that captures, in the first physics step of any overlap, a solid piece (tag
// "Puck") or striker (tag "Player"). The capture plays the drop sound whatever the sound setting, stops the
// object and fixes it at the pocket's centre (its child 1), 0.05 smaller and tinted `delected`, switches its
// collider off and reports it to the controller in charge. A trigger collider is never captured: it is already
// in a pocket, or a striker being placed. The pocket removes nothing.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/color.h"

namespace engine {
class AudioSource;
class Collider2D;
}  // namespace engine

namespace game {

class HoleHandler : public engine::Component {
 public:
  CARROM_COMPONENT("HoleHandler")

  engine::Color delected{0.35f, 0.35f, 0.35f, 1};  // set in the scene
  engine::AudioSource* source = nullptr;
  engine::Vec3 center{};

  void Awake() override;
  void OnTriggerStay2D(engine::Collider2D* other) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override { OnTriggerStay2D(other); }
  void Publish(nlohmann::json& fields) const override;

 private:
  void Capture(engine::Object* captured, engine::Collider2D* collider);
  int captures_ = 0;
};

}  // namespace game
