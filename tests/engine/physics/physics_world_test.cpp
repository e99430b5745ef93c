// Physics as the game relies on it: events after the step, exact rest, point queries, safe flag changes.
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

// Each tick lasts exactly one fixed step, 0.02 s by the sums below, so n ticks stand for n physics
// steps.
constexpr float kStep = Runtime::kFixedDeltaTime;

// Counts what the physics reports to its object. The onEnter hook lets a test change the world
// from inside a callback, after the entry has been counted.
struct Events : Component {
  CARROM_COMPONENT("Events")
  int enter = 0, stay = 0, exit = 0, collisions = 0;
  Vec2 lastRelative{};
  std::function<void(Collider2D*)> onEnter;
  void OnTriggerEnter2D(Collider2D* other) override {
    ++enter;
    // Most tests leave the hook empty, and calling an empty std::function throws.
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay2D(Collider2D*) override { ++stay; }
  void OnTriggerExit2D(Collider2D*) override { ++exit; }
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++collisions;
    lastRelative = c.relativeVelocity;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  // Without a body the disc is a collider that stays where it is put. Damping is zero so that
  // speeds hold and the tests can work out times by hand. Tests set a body's fields before Flush
  // and its velocity after it.
  Object* Disc(const std::string& name, Vec2 at, float radius, bool body, bool trigger = false) {
    Object* o = rt.CreateObject(name);
    o->transform.localPosition = at;
    if (body) {
      auto* rb = o->AddComponent<RigidBody2D>();
      rb->linearDamping = 0;
    }
    auto* c = o->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    o->AddComponent<Events>();
    return o;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Tick(kStep);
  }
  Runtime rt;
};

// The discs touch when their centres are 0.6 apart: the ball enters after 1.4 units, step 35, and
// leaves after 2.6, step 65. A hundred steps leave room for the exit.
TEST_F(PhysicsTest, TriggerEntersStaysEveryStepAndExits) {
  Object* zone = Disc("zone", {0, 0}, 0.5f, false, true);
  Object* ball = Disc("ball", {-2, 0}, 0.1f, true);
  rt.Flush();
  ball->GetComponent<RigidBody2D>()->SetVelocity({2, 0});  // crosses the zone in about 0.6 s
  Steps(100);
  auto* ev = zone->GetComponent<Events>();
  EXPECT_EQ(ev->enter, 1);
  EXPECT_EQ(ev->exit, 1);
  // Inside for a span of 1.2 units at 2 units/s = 0.6 s = 30 steps, less the entering step.
  EXPECT_NEAR(ev->stay, 29, 2);
  EXPECT_EQ(ball->GetComponent<Events>()->enter, 1) << "both sides hear the trigger";
}

TEST_F(PhysicsTest, CollisionEnterCarriesRelativeVelocity) {
  Object* a = Disc("a", {-1, 0}, 0.1f, true);
  Object* b = Disc("b", {1, 0}, 0.1f, true);
  rt.Flush();
  a->GetComponent<RigidBody2D>()->SetVelocity({3, 0});
  b->GetComponent<RigidBody2D>()->SetVelocity({-2, 0});
  // The gap of 1.8 closes at 5 units/s in 0.36 s, about 18 steps, well within the 40.
  Steps(40);
  auto* ea = a->GetComponent<Events>();
  ASSERT_EQ(ea->collisions, 1);
  // The length is compared, so it does not matter which of the two bodies the velocity is measured
  // from.
  EXPECT_NEAR(ea->lastRelative.Magnitude(), 5, 0.05);
}

TEST_F(PhysicsTest, SlowBodiesComeToExactlyZero) {
  Object* o = Disc("slider", {0, 0}, 0.1f, true);
  auto* rb = o->GetComponent<RigidBody2D>();
  rb->linearDamping = 2;
  rt.Flush();
  rb->SetVelocity({1, 0.5f});
  // Damping shrinks the speed by a factor, roughly e^-16 over these 8 s, and would leave a tiny
  // remainder. The exact zero below therefore needs the body to be brought to rest outright.
  Steps(400);
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
  EXPECT_TRUE(rb->IsSleeping());
}

// Sliding friction is a force of constant size: whatever the mass and the speed, a body slows evenly, stops after
// v/a seconds and v^2/2a units, and then sleeps at exactly zero. A kinematic hold in between changes nothing.
TEST_F(PhysicsTest, SlidingFrictionSlowsEvenlyAndStopsDead) {
  struct Case {
    float mass, speed, friction;
    bool heldFirst;
  };
  // By v/a the stops come after 0.75, 1.125, 0.3 and 0.00625 s. The last is shorter than one step,
  // so friction must stop that body without pushing it backwards.
  const Case cases[] = {{1, 6, 8, false}, {2.8f, 22.5f, 20, false}, {2.8f, 6, 20, true}, {1, 0.05f, 8, false}};
  std::vector<RigidBody2D*> bodies;
  for (const Case& c : cases) {
    // Lanes 10 units apart keep the sliders from touching.
    Object* o = Disc("slider" + std::to_string(bodies.size()), {-20, 10.0f * static_cast<float>(bodies.size())}, 0.1f,
                     true);
    auto* rb = o->GetComponent<RigidBody2D>();
    rb->mass = c.mass;
    rb->slidingFriction = c.friction;
    bodies.push_back(rb);
  }
  rt.Flush();
  for (size_t i = 0; i < bodies.size(); ++i) {
    if (cases[i].heldFirst) {
      bodies[i]->SetBodyType(BodyType::Kinematic);
      // This step moves the whole world, so bodies launched earlier in the loop run one step ahead
      // of the count below; the one-step tolerances cover that.
      Steps(1);
      bodies[i]->SetBodyType(BodyType::Dynamic);
    }
    bodies[i]->SetVelocity({cases[i].speed, 0});
  }
  // Off the straight line v0 - a t, at the worst step (the frame's fixed steps may lag it by one).
  std::vector<float> offEven(bodies.size(), 0), stoppedAt(bodies.size(), -1);
  for (int step = 1; step <= 150; ++step) {
    Steps(1);
    for (size_t i = 0; i < bodies.size(); ++i) {
      float t = step * kStep, v = bodies[i]->velocity().Magnitude();
      offEven[i] = std::max(offEven[i], std::fabs(v - std::max(0.0f, cases[i].speed - cases[i].friction * t)));
      // Keeps the first step at rest. A body that never stops keeps -1 and fails the time check.
      if (v < 1e-6f && stoppedAt[i] < 0) stoppedAt[i] = t;
    }
  }
  for (size_t i = 0; i < bodies.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(::testing::Message() << "mass " << c.mass << ", speed " << c.speed << ", friction " << c.friction);
    EXPECT_LE(offEven[i], c.friction * kStep + 1e-3f);
    EXPECT_NEAR(stoppedAt[i], c.speed / c.friction, kStep);
    EXPECT_NEAR(bodies[i]->object()->Position().x + 20, c.speed * c.speed / (2 * c.friction), c.speed * kStep);
    EXPECT_EQ(bodies[i]->velocity(), Vec2(0, 0));
    EXPECT_TRUE(bodies[i]->IsSleeping());
  }
}

TEST_F(PhysicsTest, SlidingFrictionStopsSpinAndCanBeSwitchedOff) {
  Object* spinner = Disc("spinner", {0, 0}, 0.1f, true);
  Object* glider = Disc("glider", {0, 5}, 0.1f, true);
  rt.Flush();
  auto* spin = spinner->GetComponent<RigidBody2D>();
  auto* glide = glider->GetComponent<RigidBody2D>();
  spin->SetSlidingFriction(8);
  glide->SetSlidingFriction(8);
  glide->SetSlidingFriction(0);
  spin->SetAngularVelocity(720);
  glide->SetVelocity({1, 0});
  // A disc's friction torque is 2/3 r times the force and its inertia m r^2 / 2: spin falls by 4/3 a / r.
  float stops = 720 * kDegToRad / (4.0f / 3.0f * 8 / 0.1f);
  Steps(static_cast<int>(stops / kStep) + 2);
  EXPECT_EQ(spin->angularVelocity(), 0);
  EXPECT_EQ(glide->velocity(), Vec2(1, 0)) << "no friction left";
}

TEST_F(PhysicsTest, OverlapPointFindsTheLastCreatedColliderUnderThePoint) {
  Disc("big", {0, 0}, 1, false, true);
  Object* small = Disc("small", {0.2f, 0}, 0.3f, true);
  Object* inactive = Disc("inactive", {0, 0}, 2, false);
  rt.Flush();
  // Switched off before the first step, since this solid disc overlaps the small one and could
  // push it. It was created last, so it would win the queries if it still counted.
  inactive->SetActive(false);
  Steps(1);
  auto& physics = rt.Service<PhysicsWorld>();
  ASSERT_NE(physics.OverlapPoint({0.3f, 0}), nullptr);
  EXPECT_EQ(physics.OverlapPoint({0.3f, 0})->object(), small);
  // Only the big zone is left at this point, so triggers are found as well as solid colliders.
  EXPECT_EQ(physics.OverlapPoint({-0.9f, 0})->object()->name, "big");
  EXPECT_EQ(physics.OverlapPoint({5, 5}), nullptr);
}

TEST_F(PhysicsTest, ChangingFlagsInsideACallbackIsSafe) {
  // A pocket-like zone that switches off whatever enters it, and makes itself solid.
  Object* zone = Disc("zone", {0, 0}, 0.3f, false, true);
  Object* ball = Disc("ball", {-1, 0}, 0.1f, true);
  Object* second = Disc("second", {-1.5f, 0}, 0.1f, true);
  rt.Flush();
  auto* ev = zone->GetComponent<Events>();
  // Runs while the physics is delivering its events. The ball arrives after 0.6 units, about step
  // 10, and the second disc after 1.1, about step 18, when the zone has already turned solid.
  ev->onEnter = [&](Collider2D* other) {
    other->SetColliderEnabled(false);
    zone->GetComponent<CircleCollider2D>()->SetTrigger(false);
  };
  ball->GetComponent<RigidBody2D>()->SetVelocity({3, 0});
  second->GetComponent<RigidBody2D>()->SetVelocity({3, 0});
  Steps(60);
  EXPECT_EQ(ev->enter, 1);
  EXPECT_FALSE(ball->GetComponent<CircleCollider2D>()->colliderEnabled());
  EXPECT_EQ(second->GetComponent<Events>()->collisions, 1) << "the zone is solid now";
}

TEST_F(PhysicsTest, MovedTransformsAndScaleReachTheBody) {
  Object* o = Disc("disc", {0, 0}, 0.5f, true);
  rt.Flush();
  Steps(1);
  o->SetPosition({1, 1, 0});
  o->transform.localScale = {0.5f, 0.5f, 1};
  Steps(1);
  auto& physics = rt.Service<PhysicsWorld>();
  // The scaled radius is 0.25, so 0.2 from the centre hits and 0.4 misses; with the unscaled 0.5
  // both would hit.
  EXPECT_EQ(physics.OverlapPoint({1.2f, 1}), o->GetComponent<CircleCollider2D>());
  EXPECT_EQ(physics.OverlapPoint({1.4f, 1}), nullptr) << "radius 0.5 at scale 0.5";
}

TEST_F(PhysicsTest, ASleepingBodyMovedOntoAnotherWakesAndPushesOff) {
  Object* a = Disc("a", {0, 0}, 0.1f, true);
  Object* b = Disc("b", {1, 0}, 0.1f, true);
  rt.Flush();
  Steps(60);  // both fall asleep at rest
  ASSERT_TRUE(a->GetComponent<RigidBody2D>()->IsSleeping());
  // Centres 0.05 apart with radii adding up to 0.2 overlap deeply, and only an awake pair gets
  // separated. The 0.19 below leaves room for a little remaining overlap.
  b->SetPosition({0.05f, 0, 0});
  Steps(30);
  EXPECT_GT(Vec3::Distance(a->Position(), b->Position()), 0.19f);
}

TEST_F(PhysicsTest, FrozenBodyHoldsStillWhenStruck) {
  Object* wall = Disc("wall", {0, 0}, 0.2f, true);
  // The wall has a body like the ball's, so the constraint is what keeps it exactly in place.
  wall->GetComponent<RigidBody2D>()->constraints = Constraints::FreezeAll;
  Object* ball = Disc("ball", {-1, 0}, 0.1f, true);
  ball->GetComponent<CircleCollider2D>()->bounciness = 1;
  rt.Flush();
  ball->GetComponent<RigidBody2D>()->SetVelocity({3, 0});
  Steps(50);
  EXPECT_EQ(wall->Position(), Vec3(0, 0, 0));
  EXPECT_LT(ball->GetComponent<RigidBody2D>()->velocity().x, -2.5f) << "bounced straight back";
}

}  // namespace
}  // namespace engine
