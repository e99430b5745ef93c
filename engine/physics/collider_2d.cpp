#include "engine/physics/collider_2d.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace engine {

Vec2 Collider2D::WorldCenter() const {
  return TransformPoint(object()->Position(), object()->Rotation(), object()->LossyScale(), Vec3(offset)).xy();
}

void Collider2D::Awake() {
  for (Object* o = object(); o; o = o->Parent())
    if (auto* rb = o->GetComponent<RigidBody2D>()) {
      body_ = rb;
      break;
    }
  runtime().Service<PhysicsWorld>().Register(this);
}

void Collider2D::OnEnable() { Rebuild(); }
void Collider2D::OnDisable() { DropFixture(); }

void Collider2D::OnDestroy() {
  DropFixture();
  if (auto* physics = runtime().FindService<PhysicsWorld>()) {
    if (ownBody_) physics->world().DestroyBody(ownBody_);
    physics->Unregister(this);
  }
  ownBody_ = nullptr;
}

void Collider2D::SetTrigger(bool trigger) {
  if (isTrigger == trigger) return;
  isTrigger = trigger;
  // Rebuilt rather than flipped in place, so the contacts end and begin again as the new kind.
  if (fixture_) Rebuild();
}

void Collider2D::SetColliderEnabled(bool on) { SetEnabled(on); }

// Destroying a fixture ends its contacts, which can buffer exit events, and makes Box2D recompute
// the mass from the remaining shapes, so the body's set mass is applied again.
void Collider2D::DropFixture() {
  if (!fixture_) return;
  b2Fixture* f = fixture_;
  fixture_ = nullptr;
  f->GetBody()->DestroyFixture(f);
  if (body_ && body_->body()) body_->ApplyMass();
}

bool Collider2D::ShapeChanged() const {
  if (!fixture_) return false;
  if (SizeChanged()) return true;
  if (!body_ || body_->object() == object()) return false;
  return Vec2::Distance(WorldCenter() - body_->object()->Position().xy(), builtCenter_) > 1e-6f ||
         std::fabs(object()->Rotation() - body_->object()->Rotation() - builtAngle_) > 1e-4f;
}

void Collider2D::Rebuild() {
  DropFixture();
  if (!isActiveAndEnabled()) return;
  auto& physics = runtime().Service<PhysicsWorld>();
  b2Body* b;
  Vec2 centre = WorldCenter();
  b2Vec2 local;
  float angle = 0;
  if (body_) {
    // The body component may not be awake yet, so its Box2D body is created on demand.
    b = body_->EnsureBody();
    Vec2 rel = centre - body_->object()->Position().xy();
    builtCenter_ = rel;
    builtAngle_ = object()->Rotation() - body_->object()->Rotation();
    // The offset from the body is in world axes and Box2D wants body axes: with the body turned 90
    // degrees, (0, 1) becomes (1, 0).
    local = b->GetLocalVector({rel.x, rel.y});
    angle = builtAngle_ * kDegToRad;
  } else {
    // The static body is made once and reused by later rebuilds; OnDestroy frees it.
    if (!ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      ownBody_ = physics.world().CreateBody(&def);
    }
    Vec3 p = object()->Position();
    float r = object()->Rotation();
    ownBody_->SetTransform({p.x, p.y}, r * kDegToRad);
    ownSyncedPosition_ = p;
    ownSyncedRotation_ = r;
    b = ownBody_;
    local = ownBody_->GetLocalVector({centre.x - p.x, centre.y - p.y});
  }
  b2FixtureDef def;
  // On a rigid body the density only shapes the inertia, since ApplyMass scales the total to the
  // body's own mass.
  def.density = 1;
  def.friction = friction;
  def.restitution = bounciness;
  def.restitutionThreshold = bounceThreshold;
  def.isSensor = isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture_ = CreateFixture(b, def, {local.x, local.y}, angle);
  NoteBuilt();
  if (body_) body_->ApplyMass();
}

}  // namespace engine
