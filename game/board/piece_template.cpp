/*
 * Builds the recipe for a piece of one colour: LookOf() picks the name and sprite, and
 * PieceTemplate() wraps them in a function that assembles a fresh object on each call. Mass,
 * friction, bounce and radius come from board_physics and are the same for every colour, so pieces
 * differ only in name, sprite and suit.
 */
#include "game/board/piece_template.h"

#include <string_view>

#include "assets/asset_names.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_physics.h"
#include "game/board/puck_animator.h"

namespace game {

namespace bp = board_physics;

namespace {
// The name is a string literal and the sprite a view of an asset constant, so copies of this
// record stay valid.
struct PieceLook {
  const char* name;
  std::string_view sprite;
};
PieceLook LookOf(PuckColor::Color suit) {
  switch (suit) {
    case PuckColor::BLACK: return {"Black", assets::kPieceBlack};
    case PuckColor::RED: return {"Red", assets::kPieceQueen};
    // WHITE lands here, and so does any value without a piece of its own, such as STRIKER_COLOR.
    default: return {"White", assets::kPieceWhite};
  }
}
}  // namespace

engine::Template PieceTemplate(PuckColor::Color suit) {
  PieceLook look = LookOf(suit);
  // The look and suit are captured by value because the function runs after this call has
  // returned.
  return {look.name, [look, suit](engine::Runtime& rt) {
            engine::Object* o = rt.CreateObject(look.name);
            o->tag = "Puck";
            o->transform.localScale = {bp::kPieceScale, bp::kPieceScale, bp::kPieceScale};
            auto* sprite = o->AddComponent<engine::SpriteRenderer>();
            sprite->sprite = look.sprite;
            sprite->order = 10;
            auto* body = o->AddComponent<engine::RigidBody2D>();
            body->mass = bp::kPieceMass;
            body->slidingFriction = bp::kPieceSlidingFriction;
            body->bullet = true;  // fast pieces must not pass through each other
            auto* collider = o->AddComponent<engine::CircleCollider2D>();
            collider->radius = bp::kPieceNativeRadius;
            collider->friction = bp::kFriction;
            collider->bounciness = bp::kBounciness;
            collider->bounceThreshold = bp::kBounceThreshold;
            // PuckColor starts as WHITE, so the suit must be set on each copy.
            o->AddComponent<PuckColor>()->suit = suit;
            o->AddComponent<engine::AudioSource>()->clip = assets::kPieceHitSound;
            o->AddComponent<PuckAnimator>();
            return o;
          }};
}

}  // namespace game
