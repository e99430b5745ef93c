#pragma once
// A 2D rigid body over Box2D. Set the definition fields before the component is awakened; afterwards use the
// setters. Colliders on this object and on descendants without a body of their own attach to it. The body
// follows the object's transform when game code moves the object, and writes its motion back after each step.
#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2FrictionJoint;

namespace engine {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic };
enum class Constraints { None, FreezePosition, FreezeRotation, FreezeAll };

class RigidBody2D : public Component {
 public:
  CARROM_COMPONENT("RigidBody2D")

  // Definition (read when the body is created).
  BodyType bodyType = BodyType::Dynamic;
  float mass = 1;
  float linearDamping = 0;
  float angularDamping = 0;
  // Sliding friction against the ground, as the deceleration it gives (units/s^2): a force of constant size, mass
  // times this, against the motion, and a torque against the spin as on a disc sliding on its face. A sliding
  // body so slows evenly and stops dead, where damping alone would leave it creeping. 0: none.
  float slidingFriction = 0;
  bool bullet = false;
  Constraints constraints = Constraints::None;

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  void AddForce(Vec2 force);  // at the centre of mass, for the coming step
  void SetBodyType(BodyType type);
  bool isKinematic() const { return bodyType == BodyType::Kinematic; }
  void SetMass(float m);
  void SetLinearDamping(float d);
  void SetSlidingFriction(float deceleration);
  void SetConstraints(Constraints c);
  void SetBullet(bool b);
  bool IsSleeping() const;
  void WakeUp();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Describe(nlohmann::json& entry) const override;
  void Publish(nlohmann::json& fields) const override;

  b2Body* body() const { return body_; }

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  b2Body* EnsureBody();
  void ApplyType();
  void ApplyMass();
  void ApplyFriction();
  b2Body* body_ = nullptr;
  b2FrictionJoint* friction_ = nullptr;  // to the world's ground, while slidingFriction > 0
  Vec3 syncedPosition_{};
  float syncedRotation_ = 0;
};

}  // namespace engine
