#include "engine/physics/circle_collider_2d.h"

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace engine {

float CircleCollider2D::WorldRadius() const {
  Vec3 s = object()->LossyScale();
  return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

Vec2 CircleCollider2D::WorldCenter() const {
  return TransformPoint(object()->Position(), object()->Rotation(), object()->LossyScale(), Vec3(offset)).xy();
}

void CircleCollider2D::Awake() {
  for (Object* o = object(); o; o = o->Parent())
    if (auto* rb = o->GetComponent<RigidBody2D>()) {
      body_ = rb;
      break;
    }
  runtime().Service<PhysicsWorld>().Register(this);
}

void CircleCollider2D::OnEnable() { Rebuild(); }
void CircleCollider2D::OnDisable() { DropFixture(); }

void CircleCollider2D::OnDestroy() {
  DropFixture();
  if (auto* physics = runtime().FindService<PhysicsWorld>()) {
    if (ownBody_) physics->world().DestroyBody(ownBody_);
    physics->Unregister(this);
  }
  ownBody_ = nullptr;
}

void CircleCollider2D::SetTrigger(bool trigger) {
  if (isTrigger == trigger) return;
  isTrigger = trigger;
  // Rebuilt rather than flipped in place, so the contacts end and begin again as the new kind.
  if (fixture_) Rebuild();
}

void CircleCollider2D::SetColliderEnabled(bool on) { SetEnabled(on); }

void CircleCollider2D::DropFixture() {
  if (!fixture_) return;
  b2Fixture* f = fixture_;
  fixture_ = nullptr;
  f->GetBody()->DestroyFixture(f);
  if (body_ && body_->body()) body_->ApplyMass();
}

bool CircleCollider2D::ShapeChanged() const {
  if (!fixture_) return false;
  if (std::fabs(WorldRadius() - builtRadius_) > 1e-6f) return true;
  if (!body_ || body_->object() == object()) return false;
  return Vec2::Distance(WorldCenter() - body_->object()->Position().xy(), builtCenter_) > 1e-6f;
}

void CircleCollider2D::Rebuild() {
  DropFixture();
  if (!isActiveAndEnabled()) return;
  auto& physics = runtime().Service<PhysicsWorld>();
  b2Body* b;
  Vec2 center = WorldCenter();
  b2Vec2 local;
  if (body_) {
    b = body_->EnsureBody();
    Vec2 rel = center - body_->object()->Position().xy();
    builtCenter_ = rel;
    local = b->GetLocalVector({rel.x, rel.y});
  } else {
    if (!ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.userData.pointer = 0;
      ownBody_ = physics.world().CreateBody(&def);
    }
    Vec3 p = object()->Position();
    ownBody_->SetTransform({p.x, p.y}, 0);
    ownSyncedPosition_ = p;
    b = ownBody_;
    local = {center.x - p.x, center.y - p.y};
  }
  b2CircleShape shape;
  shape.m_radius = builtRadius_ = WorldRadius();
  shape.m_p = local;
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1;
  def.friction = friction;
  def.restitution = bounciness;
  def.restitutionThreshold = bounceThreshold;
  def.isSensor = isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture_ = b->CreateFixture(&def);
  if (body_) body_->ApplyMass();
}

void CircleCollider2D::Describe(nlohmann::json& entry) const {
  entry["collider"] = {{"trigger", isTrigger}, {"enabled", enabled()}, {"radius", WorldRadius()}};
}

}  // namespace engine
