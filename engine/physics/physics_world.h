#pragma once
// The Box2D world of the runtime (no gravity). Each fixed step: colliders and bodies follow transforms that game
// code changed, the world steps, bodies write their motion back, then the buffered contact events are
// dispatched (never inside a Box2D callback). Box2D's sleeping is the rest rule: a body that stays slow for half a
// second is put to sleep with exactly zero velocity.
#include <box2d/box2d.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body_2d.h"

namespace engine {

class PhysicsWorld : public System, private b2ContactListener {
 public:
  explicit PhysicsWorld(Runtime& rt);
  ~PhysicsWorld() override;
  int Order() const override { return 10; }

  b2World& world() { return world_; }
  // The board under every body: a static body without shapes that sliding friction holds against.
  b2Body* ground() { return ground_; }
  int velocityIterations = 8;
  int positionIterations = 3;

  // The enabled collider at a point; where several overlap, the one created last.
  Collider2D* OverlapPoint(Vec2 p);
  std::vector<Collider2D*> OverlapPointAll(Vec2 p);

  void FixedStep(Runtime& rt, float dt) override;

  // Used by bodies and colliders.
  void Register(RigidBody2D* b) { bodies_.push_back(b); }
  void Unregister(RigidBody2D* b);
  void Register(Collider2D* c) { colliders_.push_back(c); }
  void Unregister(Collider2D* c);
  static float ToBox2DAngle(float degrees) { return degrees * kDegToRad; }

 private:
  struct Event {
    enum Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter } kind;
    Collider2D* a;
    Collider2D* b;
    Vec2 relativeVelocity;  // b minus a
    Vec2 point;
  };
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void SyncBeforeStep();
  void SyncAfterStep();
  void Dispatch();
  static void Deliver(Collider2D* self, Collider2D* other, const Event& e, bool flip);

  b2World world_;
  b2Body* ground_;
  std::vector<RigidBody2D*> bodies_;
  std::vector<Collider2D*> colliders_;  // creation order
  std::vector<Event> events_;
  std::vector<Event> dispatching_;  // the step's events while they are delivered
  std::vector<std::pair<Collider2D*, Collider2D*>> touchingTriggers_;  // in order of entry
  std::vector<std::pair<Collider2D*, Collider2D*>> stillTouching_;     // their copy while stays are delivered
};

}  // namespace engine
