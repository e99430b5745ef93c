#pragma once
// What a collision-enter callback receives about the other side of the contact.
#include "engine/core/math.h"

namespace engine {

class Collider2D;
class RigidBody2D;
class Object;

struct Collision2D {
  Collider2D* collider = nullptr;  // the other collider
  RigidBody2D* rigidbody = nullptr;      // the other collider's body; nullptr for a collider without one
  Object* object = nullptr;              // the other collider's object
  Vec2 relativeVelocity;                 // other body's velocity minus this one's, at the contact, before it
  Vec2 point;                            // contact point in board units
};

}  // namespace engine
