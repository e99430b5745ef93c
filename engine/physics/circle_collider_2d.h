#pragma once
// A circle collider (see Collider2D for attachment, scaling and events).
#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  CARROM_COMPONENT("CircleCollider2D")

  float radius = 0.5f;
  float WorldRadius() const { return radius * WorldScale(); }

  void Describe(nlohmann::json& entry) const override;

 protected:
  b2Fixture* CreateFixture(b2Body* body, b2FixtureDef& def, Vec2 centre, float angle) override;
  bool SizeChanged() const override;
  void NoteBuilt() override { builtRadius_ = WorldRadius(); }

 private:
  float builtRadius_ = 0;
};

}  // namespace engine
