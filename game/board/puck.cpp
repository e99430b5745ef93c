/*
 * Builds the records of the board list and scans them for movement. The piece reference is taken
 * from the body, so Alive() follows the object that owns it.
 */
#include "game/board/puck.h"

#include "engine/core/object.h"
#include "engine/physics/rigid_body_2d.h"

namespace game {

Puck::Puck(engine::RigidBody2D* body, PuckColor* puckcolor) : Puck(nullptr, body, puckcolor) {}

Puck::Puck(net::NetworkView* networkView, engine::RigidBody2D* body, PuckColor* puckcolor)
    : networkView(networkView), body(body), puckcolor(puckcolor) {
  // Without a body there is no object to refer to, and piece_ keeps its default.
  if (body) piece_ = body->object()->Ref();
}

bool AnyPuckMoving(const std::vector<Puck>& pucks) {
  // Alive() comes first because the body pointer of a destroyed piece must not be read.
  for (const Puck& p : pucks)
    if (p.Alive() && p.body->velocity().SqrMagnitude() > 0) return true;
  return false;
}

}  // namespace game
