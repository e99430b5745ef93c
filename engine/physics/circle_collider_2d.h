#pragma once
// A circle collider. Its radius is scaled by the object's world scale; its offset is in the object's local
// space. It attaches to the nearest RigidBody2D on its object or an ancestor, else it is a fixed collider of its
// own that still follows its object. Trigger colliders report enter/stay/exit; solid ones collision enter.
// Changing the trigger or enabled flag is safe at any time, from physics callbacks too.
#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Fixture;
class b2Body;

namespace engine {

class RigidBody2D;

class CircleCollider2D : public Component {
 public:
  CARROM_COMPONENT("CircleCollider2D")

  // Definition.
  float radius = 0.5f;
  Vec2 offset{};
  bool isTrigger = false;
  float friction = 0.2f;
  float bounciness = 0;
  float bounceThreshold = 0.05f;  // relative speed below which contacts do not bounce

  void SetTrigger(bool trigger);
  void SetColliderEnabled(bool on);  // the collider's own enabled flag
  bool colliderEnabled() const { return enabled(); }
  RigidBody2D* attachedRigidbody() const { return body_; }
  float WorldRadius() const;
  Vec2 WorldCenter() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Describe(nlohmann::json& entry) const override;

 private:
  friend class PhysicsWorld;
  friend class RigidBody2D;
  void Rebuild();
  void DropFixture();
  bool ShapeChanged() const;
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;  // fixed body when no RigidBody2D is attached
  RigidBody2D* body_ = nullptr;
  float builtRadius_ = 0;
  Vec2 builtCenter_{};
  Vec3 ownSyncedPosition_{};
};

}  // namespace engine
