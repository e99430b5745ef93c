#pragma once
// The common part of every collider. A collider attaches to the nearest RigidBody2D on its object or an
// ancestor, else it is a fixed collider of its own that still follows its object. Its size is scaled by the
// object's world scale; its offset is in the object's local space. Trigger colliders report enter/stay/exit,
// solid ones collision enter. Changing the trigger or enabled flag is safe at any time, from callbacks too.
#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Fixture;
class b2Body;
struct b2FixtureDef;

namespace engine {

class RigidBody2D;

class Collider2D : public Component {
 public:
  // Definition.
  Vec2 offset{};
  bool isTrigger = false;
  float friction = 0.2f;
  float bounciness = 0;
  float bounceThreshold = 0.05f;  // relative speed below which contacts do not bounce

  void SetTrigger(bool trigger);
  void SetColliderEnabled(bool on);  // the collider's own enabled flag
  bool colliderEnabled() const { return enabled(); }
  RigidBody2D* attachedRigidbody() const { return body_; }
  Vec2 WorldCenter() const;
  // The larger of the world scale's x and y (read by the shape's check at every step).
  float WorldScale() const {
    Vec3 s = object()->LossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Makes the shape, centred at `centre` and turned by `angle` (radians), both in body space, and creates the
  // fixture from `def` (everything but the shape is filled in).
  virtual b2Fixture* CreateFixture(b2Body* body, b2FixtureDef& def, Vec2 centre, float angle) = 0;
  // Something the shape depends on (its scaled size) differs from what was built.
  virtual bool SizeChanged() const = 0;
  virtual void NoteBuilt() = 0;

 private:
  friend class PhysicsWorld;
  friend class RigidBody2D;
  void Rebuild();
  void DropFixture();
  bool ShapeChanged() const;
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;  // fixed body when no RigidBody2D is attached
  RigidBody2D* body_ = nullptr;
  Vec2 builtCenter_{};
  float builtAngle_ = 0;
  Vec3 ownSyncedPosition_{};
  float ownSyncedRotation_ = 0;
};

}  // namespace engine
