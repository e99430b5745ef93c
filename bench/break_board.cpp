#include "bench/break_board.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"

namespace bench {
namespace {

engine::Object* MakeWall(engine::Runtime& rt, float x, float y, float w, float h) {
  engine::Object* o = rt.CreateObject("wall");
  o->transform.localPosition = {x, y};
  auto* box = o->AddComponent<engine::BoxCollider2D>();
  box->size = {w, h};
  box->bounciness = 0.6f;
  return o;
}

}  // namespace

std::vector<Placement> BreakLayout() {
  std::vector<Placement> out{{{0, 0}, false}};
  const float d = 2 * kPieceRadius + 0.002f;
  for (int ring = 1; ring <= 2; ++ring)
    for (int k = 0; k < 6 * ring; ++k) {
      float a = 6.2831853f * k / (6 * ring);
      out.push_back({{ring * d * std::cos(a), ring * d * std::sin(a)}, false});
    }
  out.push_back({{0.03f, -1.741f}, true});
  return out;
}

void SetUpBreak(engine::Runtime& rt) {
  const float len = 2 * (kHalf + kWall);
  MakeWall(rt, 0, kHalf + kWall / 2, len, kWall);
  MakeWall(rt, 0, -kHalf - kWall / 2, len, kWall);
  MakeWall(rt, kHalf + kWall / 2, 0, kWall, len);
  MakeWall(rt, -kHalf - kWall / 2, 0, kWall, len);
  for (const Placement& pl : BreakLayout()) {
    engine::Object* o = rt.CreateObject(pl.striker ? "striker" : "piece");
    o->tag = pl.striker ? "Player" : "Puck";
    o->transform.localPosition = {pl.p.x, pl.p.y};
    auto* rb = o->AddComponent<engine::RigidBody2D>();
    rb->mass = pl.striker ? 2.8f : 1.0f;
    rb->linearDamping = 1.2f;
    rb->angularDamping = 2;
    rb->bullet = pl.striker;
    auto* c = o->AddComponent<engine::CircleCollider2D>();
    c->radius = pl.striker ? kStrikerRadius : kPieceRadius;
    c->bounciness = 0.6f;
    c->friction = 0.1f;
  }
  rt.Flush();
  rt.Find("striker")->GetComponent<engine::RigidBody2D>()->SetVelocity({0, kBreakSpeed});
}

}  // namespace bench
