#pragma once
// One piece on the board, as a match controller's `pucks` list holds it. The record refers to the piece and does
// not own it: the scene does. A piece may be destroyed while an entry still names it (online, by the room);
// Alive() tells, and the pointers must not be used once it is false.
#include <vector>

#include "engine/core/object_ref.h"

namespace engine {
class RigidBody2D;
}
namespace net {
class NetworkView;
}

namespace game {

class PuckColor;

struct Puck {
  net::NetworkView* networkView = nullptr;  // null in local play
  engine::RigidBody2D* body = nullptr;
  PuckColor* puckcolor = nullptr;

  Puck(engine::RigidBody2D* body, PuckColor* puckcolor);
  Puck(net::NetworkView* networkView, engine::RigidBody2D* body, PuckColor* puckcolor);

  bool Alive() const { return piece_.Alive(); }
  engine::ObjectRef piece() const { return piece_; }

 private:
  engine::ObjectRef piece_;
};

// True as soon as one live piece of the list moves at all (speed above exactly 0); walks the list once and stops
// at the first moving piece. Pieces captured in a pocket are frozen and count as stopped.
bool AnyPuckMoving(const std::vector<Puck>& pucks);

}  // namespace game
