/*
 * Assembles a striker and its aim dots from shared constants, as separate objects that the caller
 * joins. The order in which BuildStriker() creates children matters, since other code finds them
 * by position. TuneAim() then links a dot container to the aim component that the caller added.
 */
#include "game/board/striker_template.h"

#include "assets/asset_names.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_physics.h"
#include "game/board/striker_aim.h"

namespace game {

namespace bp = board_physics;

engine::Object* BuildStriker(engine::Runtime& rt, const std::string& name, const std::string& touchName,
                             engine::Vec3 position) {
  engine::Object* o = rt.CreateObject(name);
  o->tag = "Player";
  o->transform.localPosition = position;
  o->transform.localScale = {bp::kStrikerScale, bp::kStrikerScale, bp::kStrikerScale};
  auto* sprite = o->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = assets::kStrikers[0];
  sprite->order = 12;
  auto* body = o->AddComponent<engine::RigidBody2D>();
  body->mass = bp::kStrikerMass;
  body->slidingFriction = bp::kStrikerSlidingFriction;
  // A bullet body is swept along its path, so a fast striker does not skip through a piece between
  // two physics steps.
  body->bullet = true;
  auto* collider = o->AddComponent<engine::CircleCollider2D>();
  collider->radius = bp::kStrikerNativeRadius;
  collider->friction = bp::kFriction;
  collider->bounciness = bp::kBounciness;
  collider->bounceThreshold = bp::kBounceThreshold;
  // As a trigger the striker reports overlaps instead of pushing pieces aside; the shot makes it
  // solid.
  collider->isTrigger = true;
  o->AddComponent<engine::AudioSource>()->clip = assets::kShotSound;

  // Must be created before the indicator: StrikerMover::SetStriker() takes child 0 as the touch
  // area.
  engine::Object* touch = rt.CreateObject(touchName, o);
  auto* touchCollider = touch->AddComponent<engine::CircleCollider2D>();
  touchCollider->radius = bp::kTouchAreaNativeRadius;
  touchCollider->isTrigger = true;

  // The aim scales the indicator by 1 to 7 with the pull; its art sits on a child at half size, so that a full
  // pull draws a ring about as wide as the pull itself.
  engine::Object* indicator = rt.CreateObject(name + "PowerIndicator", o);
  engine::Object* ring = rt.CreateObject(name + "PowerRing", indicator);
  // At an indicator scale of 7 the ring is drawn at 3.5 times its own size.
  ring->transform.localScale = {0.5f, 0.5f, 1};
  auto* ringSprite = ring->AddComponent<engine::SpriteRenderer>();
  ringSprite->sprite = assets::kPowerIndicator;
  // One below the striker's order of 12, so the ring lies beneath it.
  ringSprite->order = 11;
  indicator->SetActive(false);
  return o;
}

engine::Object* BuildAimDots(engine::Runtime& rt, const std::string& name) {
  engine::Object* container = rt.CreateObject(name);
  // All 40 dots exist although TuneAim() uses 20, so `numberOfDots` can grow up to kMaxDots
  // without new objects. They get no picture here; its name goes to the aim as `dotSprite`.
  for (int i = 0; i < StrikerAim::kMaxDots; ++i) {
    engine::Object* dot = rt.CreateObject(name + "Dot" + std::to_string(i), container);
    dot->AddComponent<engine::SpriteRenderer>()->order = 11;
  }
  return container;
}

void TuneAim(StrikerAim& aim, engine::Object* dots) {
  aim.trajectoryDots = dots;
  aim.dotSprite = assets::kAimDot;
  aim.numberOfDots = 20;
  // With a shift of 1 and a spacing of half a step, the dots stand at 1, 1.5, 2 and so on, the
  // twentieth at 1 + 19 * 0.5 = 10.5 steps.
  aim.dotSeparation = 0.5f;
  aim.dotShift = 1;
  aim.shootingPowerX = bp::kShootingPower;
  aim.shootingPowerY = bp::kShootingPower;
}

}  // namespace game
