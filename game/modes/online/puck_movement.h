#pragma once
// The online side of a networked piece ("White", "Black", "Red"). Its owner streams two values: 1 when the piece
// is drawn in plain white (0: pocketed look), and whether its collider is a trigger (it lies in a pocket); the
// other device shows the piece the same way, in `disabled` for the pocketed look. It handles "SyncPuck" (the
// shooter's exact resting place at the end of a shot) and hands "AnimatePuck" (back onto the board) to the match
// controller, taking both only from the piece's owner. On creation it joins the board list.
#include "engine/core/component.h"
#include "engine/render/color.h"
#include "net/client/network_system.h"
#include "net/client/view_stream.h"

namespace engine {
class CircleCollider2D;
class RigidBody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PuckMovement : public engine::Component, public net::StreamObserver, public net::NetworkCreationListener {
 public:
  CARROM_COMPONENT("PuckMovement")

  engine::Color disabled{0.35f, 0.35f, 0.35f, 1};  // set in the scene: the pocketed look
  engine::RigidBody2D* rb = nullptr;
  engine::CircleCollider2D* circleCollider = nullptr;
  engine::SpriteRenderer* spriterenderer = nullptr;

  void SyncPuck(engine::Vec3 position, float rotationDegrees);

  void Awake() override;
  void OnSerializeView(net::ViewStream& stream) override;
  void OnNetworkInstantiate(net::NetworkView& view) override;
  void Publish(nlohmann::json& fields) const override;

 private:
  // The call comes from the piece's owner and stays on the board.
  bool FromOwner(const char* call, engine::Vec3 at) const;
  net::NetworkView* view_ = nullptr;
  int syncs_ = 0;
};

}  // namespace game
