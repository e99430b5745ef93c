#pragma once
// The board rim's walls: a contact with a body plays the rim-hit clip at min(|relative velocity| / 10, 1) when
// sound was on at creation. Contacts with colliders that have no body make no sound.
#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

namespace game {

class BoardEdge : public engine::Component {
 public:
  CARROM_COMPONENT("BoardEdge")

  engine::AudioSource* source = nullptr;  // set in the scene
  bool audioEnabled = false;

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void Publish(nlohmann::json& fields) const override;
};

}  // namespace game
