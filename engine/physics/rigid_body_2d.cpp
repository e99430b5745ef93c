/*
 * Wraps one Box2D body, made on first need by EnsureBody since a collider may ask for it before
 * this component wakes. Settings live in the component's fields and the setters push them to the
 * body; ApplyType and ApplyMass derive what Box2D needs from them. Angles are degrees here and
 * radians in Box2D.
 */
#include "engine/physics/rigid_body_2d.h"

#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

const char* ConstraintName(Constraints constraints) {
  // Indexed by the enumerator's value, so the names must keep the enum's order and cover all of
  // it.
  static const char* kNames[] = {"None", "FreezePosition", "FreezeRotation", "FreezeAll"};
  return kNames[static_cast<int>(constraints)];
}

}  // namespace

b2Body* RigidBody2D::EnsureBody() {
  if (body_) return body_;
  auto& physics = runtime().Service<PhysicsWorld>();
  b2BodyDef def;
  Vec3 p = object()->Position();
  def.position.Set(p.x, p.y);
  def.angle = PhysicsWorld::ToBox2DAngle(object()->Rotation());
  def.linearDamping = linearDamping;
  def.angularDamping = angularDamping;
  def.bullet = bullet;
  def.enabled = false;  // OnEnable turns it on
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = physics.world().CreateBody(&def);
  syncedPosition_ = p;
  syncedRotation_ = object()->Rotation();
  ApplyType();
  physics.Register(this);
  return body_;
}

void RigidBody2D::ApplyType() {
  // Freezing the position makes the body kinematic with zero velocity, so contacts cannot push it,
  // whatever its body type.
  bool frozen = constraints == Constraints::FreezePosition || constraints == Constraints::FreezeAll;
  b2BodyType type = (bodyType == BodyType::Kinematic || frozen) ? b2_kinematicBody : b2_dynamicBody;
  if (body_->GetType() != type) body_->SetType(type);
  if (frozen) {
    body_->SetLinearVelocity(b2Vec2_zero);
    body_->SetAngularVelocity(0);
  }
  body_->SetFixedRotation(constraints == Constraints::FreezeRotation || constraints == Constraints::FreezeAll);
  // Comes last, because SetType and SetFixedRotation make Box2D recompute the mass from the
  // shapes.
  ApplyMass();
}

void RigidBody2D::ApplyMass() {
  if (body_->GetType() != b2_dynamicBody) return;
  // The mass is the body's own setting, not derived from collider sizes; inertia keeps the shapes' distribution.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  // Shapes weighing 0.5 with inertia 0.1 and a set mass of 2 give scale 4 and inertia 0.4. Without
  // shapes there is no inertia to scale, so it falls back to a small value, 0.01 for mass 2.
  float scale = md.mass > 0 ? mass / md.mass : 1;
  md.mass = mass;
  md.I = md.mass > 0 && md.I > 0 ? md.I * scale : 0.5f * mass * 0.01f;
  body_->SetMassData(&md);
}

void RigidBody2D::Awake() { EnsureBody(); }

void RigidBody2D::OnEnable() {
  EnsureBody();
  Vec3 p = object()->Position();
  // The object may have moved while the body was disabled and skipped by the sync, so the body is
  // placed before it takes part again.
  body_->SetTransform({p.x, p.y}, PhysicsWorld::ToBox2DAngle(object()->Rotation()));
  syncedPosition_ = p;
  syncedRotation_ = object()->Rotation();
  body_->SetEnabled(true);
}

void RigidBody2D::OnDisable() {
  if (body_) body_->SetEnabled(false);
}

void RigidBody2D::OnDestroy() {
  if (!body_) return;
  // Without a world there is nothing to free: the body went with it.
  if (auto* physics = runtime().FindService<PhysicsWorld>()) {
    physics->Unregister(this);
    physics->world().DestroyBody(body_);
  }
  body_ = nullptr;
}

Vec2 RigidBody2D::velocity() const {
  if (!body_) return {};
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody2D::SetVelocity(Vec2 v) {
  if (EnsureBody()->GetType() == b2_staticBody) return;
  body_->SetLinearVelocity({v.x, v.y});
  // A zero velocity leaves a sleeping body asleep.
  if (v.x != 0 || v.y != 0) body_->SetAwake(true);
}

float RigidBody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() / kDegToRad : 0; }

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
  EnsureBody()->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// The force acts in the next step and is then cleared, so a lasting push must be added again
// before each step.
void RigidBody2D::AddForce(Vec2 force) { EnsureBody()->ApplyForceToCenter({force.x, force.y}, true); }

void RigidBody2D::SetBodyType(BodyType type) {
  bodyType = type;
  ApplyType();
}

void RigidBody2D::SetMass(float m) {
  mass = m;
  ApplyMass();
}

void RigidBody2D::SetLinearDamping(float d) {
  linearDamping = d;
  EnsureBody()->SetLinearDamping(d);
}

void RigidBody2D::SetConstraints(Constraints c) {
  constraints = c;
  EnsureBody();
  ApplyType();
}

void RigidBody2D::SetBullet(bool b) {
  bullet = b;
  EnsureBody()->SetBullet(b);
}

bool RigidBody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void RigidBody2D::WakeUp() { EnsureBody()->SetAwake(true); }

void RigidBody2D::Describe(nlohmann::json& entry) const {
  Vec2 v = velocity();
  entry["velocity"] = {v.x, v.y};
}

CARROM_PUBLISH(RigidBody2D, Field("isKinematic", &RigidBody2D::isKinematic),
               CARROM_FIELD_AS(constraints, ConstraintName), Field("sleeping", &RigidBody2D::IsSleeping),
               CARROM_FIELD(mass))

}  // namespace engine
