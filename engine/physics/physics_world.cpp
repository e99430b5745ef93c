#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {
namespace {
// Rebuild stores the collider in the fixture's user data; a fixture made without it gives nullptr,
// which callers must check.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
}  // namespace

PhysicsWorld::PhysicsWorld(Runtime&) : world_(b2Vec2(0, 0)) {
  world_.SetContactListener(this);
  b2BodyDef ground;  // static
  ground_ = world_.CreateBody(&ground);
}

PhysicsWorld::~PhysicsWorld() { world_.SetContactListener(nullptr); }

// Must run before the body is destroyed: its colliders forget their fixtures, so DropFixture
// cannot free them again, and a later Rebuild puts them on a static body.
void PhysicsWorld::Unregister(RigidBody2D* b) {
  std::erase(bodies_, b);
  for (Collider2D* c : colliders_)
    if (c->body_ == b) {
      // The body takes its fixtures with it.
      c->fixture_ = nullptr;
      c->body_ = nullptr;
    }
}

// OnDestroy drops the fixture first, so an exit event which that buffered is erased here too and
// is not delivered.
void PhysicsWorld::Unregister(Collider2D* c) {
  std::erase(colliders_, c);
  std::erase_if(events_, [c](const Event& e) { return e.a == c || e.b == c; });
  std::erase_if(touchingTriggers_, [c](const auto& p) { return p.first == c || p.second == c; });
}


void PhysicsWorld::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
    events_.push_back({Event::TriggerEnter, a, b, {}, {}});
    return;
  }
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  b2Vec2 p = contact->GetManifold()->pointCount > 0 ? wm.points[0] : contact->GetFixtureA()->GetBody()->GetPosition();
  // Velocities are read at the contact point before the contact is resolved. With a moving at (2,
  // 0) and b at (-1, 0) the event holds (-3, 0).
  b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(p);
  b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(p);
  events_.push_back({Event::CollisionEnter, a, b, {vb.x - va.x, vb.y - va.y}, {p.x, p.y}});
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  // Solid contacts have no exit event, so only pairs with a sensor are recorded.
  if (!contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor()) return;
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a && b) events_.push_back({Event::TriggerExit, a, b, {}, {}});
}

void PhysicsWorld::SyncBeforeStep() {
  for (RigidBody2D* rb : bodies_) {
    // A disabled body is skipped; OnEnable copies the object's transform when it returns.
    if (!rb->body_ || !rb->body_->IsEnabled()) continue;
    Vec3 p = rb->object()->Position();
    float r = rb->object()->Rotation();
    if (p != rb->syncedPosition_ || r != rb->syncedRotation_) {
      rb->body_->SetTransform({p.x, p.y}, ToBox2DAngle(r));
      // A moved body must take part in the next step, or a sleeping one would never meet what it was moved onto.
      rb->body_->SetAwake(true);
      rb->syncedPosition_ = p;
      rb->syncedRotation_ = r;
    }
  }
  // Colliders come after the bodies, because Rebuild uses the body's Box2D angle to place a
  // child's fixture.
  for (Collider2D* c : colliders_) {
    if (!c->fixture_) continue;
    if (c->ShapeChanged()) {
      c->Rebuild();
    } else if (c->ownBody_) {
      Vec3 p = c->object()->Position();
      if (p != c->ownSyncedPosition_) {
        c->ownBody_->SetTransform({p.x, p.y}, 0);
        c->ownSyncedPosition_ = p;
      }
    }
  }
}

void PhysicsWorld::SyncAfterStep() {
  for (RigidBody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b || !b->IsEnabled() || !b->IsAwake()) continue;
    Object* o = rb->object();
    b2Vec2 p = b->GetPosition();
    o->SetPosition({p.x, p.y, o->Position().z});
    o->SetRotation(b->GetAngle() / kDegToRad);
    // Recorded as the object reports it, since SyncBeforeStep compares exactly and a rounding
    // difference would count as a move and wake the body.
    rb->syncedPosition_ = o->Position();
    rb->syncedRotation_ = o->Rotation();
  }
}

void PhysicsWorld::FixedStep(Runtime&, float dt) {
  SyncBeforeStep();
  world_.Step(dt, velocityIterations, positionIterations);
  SyncAfterStep();
  Dispatch();
}

void PhysicsWorld::Deliver(Collider2D* self, Collider2D* other, const Event& e, bool flip) {
  Collision2D collision;
  if (e.kind == Event::CollisionEnter) {
    collision.collider = other;
    collision.rigidbody = other->attachedRigidbody();
    collision.object = other->object();
    // Stored as b minus a, which is what a should hear; b hears the opposite sign, so (-3, 0)
    // becomes (3, 0).
    collision.relativeVelocity = flip ? -e.relativeVelocity : e.relativeVelocity;
    collision.point = e.point;
  }
  // The collider's own object hears the event, and so does the object of the body it is attached to.
  Object* targets[2] = {self->object(), nullptr};
  if (auto* rb = self->attachedRigidbody(); rb && rb->object() != self->object()) targets[1] = rb->object();
  for (Object* target : targets) {
    if (!target || target->IsDestroyed() || !target->activeInHierarchy()) continue;
    // Taken before the loop, so components added by a handler do not hear this event; the second
    // bound covers removals.
    size_t count = target->Components().size();
    for (size_t i = 0; i < count && i < target->Components().size(); ++i) {
      Component* c = target->Components()[i].get();
      if (!c->isActiveAndEnabled()) continue;
      switch (e.kind) {
        case Event::TriggerEnter: c->OnTriggerEnter2D(other); break;
        case Event::TriggerExit: c->OnTriggerExit2D(other); break;
        case Event::TriggerStay: c->OnTriggerStay2D(other); break;
        case Event::CollisionEnter: c->OnCollisionEnter2D(collision); break;
      }
    }
  }
}

void PhysicsWorld::Dispatch() {
  // Handlers may change colliders, which can add events (ended contacts); those wait for the next step.
  std::vector<Event>& events = dispatching_;
  events.swap(events_);  // both keep their storage from step to step
  std::vector<std::pair<Collider2D*, Collider2D*>> entered;
  auto alive = [this](Collider2D* c) {
    return std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end();
  };
  for (const Event& e : events) {
    if (!alive(e.a) || !alive(e.b)) continue;
    auto pair = std::make_pair(e.a, e.b);
    if (e.kind == Event::TriggerEnter) {
      touchingTriggers_.push_back(pair);
      entered.push_back(pair);
    } else if (e.kind == Event::TriggerExit) {
      std::erase(touchingTriggers_, pair);
    }
    Deliver(e.a, e.b, e, false);
    if (alive(e.a) && alive(e.b)) Deliver(e.b, e.a, e, true);
  }
  std::vector<std::pair<Collider2D*, Collider2D*>>& touching = stillTouching_;
  touching.assign(touchingTriggers_.begin(), touchingTriggers_.end());
  for (auto& [a, b] : touching) {
    if (std::find(entered.begin(), entered.end(), std::make_pair(a, b)) != entered.end()) continue;
    if (!alive(a) || !alive(b) || std::find(touchingTriggers_.begin(), touchingTriggers_.end(),
                                            std::make_pair(a, b)) == touchingTriggers_.end())
      continue;
    Event stay{Event::TriggerStay, a, b, {}, {}};
    Deliver(a, b, stay, false);
    if (alive(a) && alive(b)) Deliver(b, a, stay, true);
  }
  events.clear();
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 p) {
  auto all = OverlapPointAll(p);
  return all.empty() ? nullptr : all.back();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 p) {
  struct Query : b2QueryCallback {
    b2Vec2 point;
    std::vector<Collider2D*> hits;
    bool ReportFixture(b2Fixture* f) override {
      // The box query finds candidates by their bounds; this tests the real shape.
      if (f->TestPoint(point))
        if (auto* c = ColliderOf(f)) hits.push_back(c);
      return true;
    }
  } q;
  q.point = {p.x, p.y};
  b2AABB box;
  box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
  box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
  world_.QueryAABB(&q, box);
  // Creation order, so the answer does not depend on the broad phase's internal layout.
  std::vector<Collider2D*> ordered;
  for (Collider2D* c : colliders_)
    if (std::find(q.hits.begin(), q.hits.end(), c) != q.hits.end()) ordered.push_back(c);
  return ordered;
}

}  // namespace engine
