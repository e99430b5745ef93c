#pragma once
// A rectangle collider, turned with its object (see Collider2D for attachment, scaling and events). The board's
// rim walls are boxes.
#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  CARROM_COMPONENT("BoxCollider2D")

  Vec2 size{1, 1};  // full width and height, before the object's scale
  Vec2 WorldSize() const;

  void Describe(nlohmann::json& entry) const override;

 protected:
  b2Fixture* CreateFixture(b2Body* body, b2FixtureDef& def, Vec2 centre, float angle) override;
  bool SizeChanged() const override;
  void NoteBuilt() override { builtSize_ = WorldSize(); }

 private:
  Vec2 builtSize_{};
};

}  // namespace engine
