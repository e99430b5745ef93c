#include "game/modes/online/puck_movement.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/modes/online/effect_calls.h"
#include "game/modes/online/online_board.h"
#include "game/board/puck.h"
#include "game/board/puck_animator.h"
#include "game/board/puck_color.h"
#include "net/client/network_view.h"

namespace game {

namespace {
bool PlainWhite(engine::Color c) {
  float d = (c.r - 1) * (c.r - 1) + (c.g - 1) * (c.g - 1) + (c.b - 1) * (c.b - 1) + (c.a - 1) * (c.a - 1);
  return d < 9.9999994e-11f;
}
}  // namespace

void PuckMovement::Awake() {
  rb = GetComponent<engine::RigidBody2D>();
  circleCollider = GetComponent<engine::CircleCollider2D>();
  spriterenderer = GetComponent<engine::SpriteRenderer>();
  view_ = GetComponent<net::NetworkView>();
  if (!view_) return;
  view_->RegisterRpc<net::Vec3f, net::Quat>(this, "SyncPuck", [this](net::Vec3f p, net::Quat q) {
    engine::Vec3 at{p.x, p.y, p.z};
    const float degrees = net::DegreesFromQuat(q);
    if (FromOwner("SyncPuck", at) && std::isfinite(degrees)) SyncPuck(at, degrees);
  });
  RegisterPieceCall(this, *view_, [this](const EffectCall& call) {
    OnlineBoard* board = OnlineBoard::Of(runtime());
    if (board && view_->Sender() == view_->ownerActor) board->EffectReceived(call, view_->Sender());
  });
}

bool PuckMovement::FromOwner(const char* call, engine::Vec3 at) const {
  if (view_->Sender() != view_->ownerActor || !OnlineBoard::OnBoard(at)) {
    engine::Log::Warn("%s on view %d from actor %d (owner %d) at (%.3f, %.3f): ignored", call, view_->viewId,
                      view_->Sender(), view_->ownerActor, at.x, at.y);
    return false;
  }
  if (view_->IsMine()) return true;
  OnlineBoard* board = OnlineBoard::Of(runtime());
  return board && board->PeerMovesPieces(call);
}

void PuckMovement::SyncPuck(engine::Vec3 position, float rotationDegrees) {
  ++syncs_;
  // A piece that this device saw drop, or still rolling, takes the shooter's resting place as it is.
  if (rb) {
    rb->SetConstraints(engine::Constraints::None);
    rb->SetVelocity({0, 0});
  }
  object()->SetRotation(rotationDegrees);
  // A piece still gliding back here lands at the shooter's place instead: the correction must not be overtaken
  // by a glide that a slow link started late (the glide would carry the piece off the corrected place).
  auto* animator = GetComponent<PuckAnimator>();
  if (animator && animator->animateStriker.running) {
    animator->end = position;
  } else {
    object()->SetPosition(position);
    object()->transform.localScale = {PuckAnimator::kBoardScale, PuckAnimator::kBoardScale, PuckAnimator::kBoardScale};
    if (circleCollider) {
      circleCollider->SetTrigger(false);
      circleCollider->SetColliderEnabled(true);
    }
  }
  if (spriterenderer) spriterenderer->tint = engine::Color::White();
}

void PuckMovement::OnSerializeView(net::ViewStream& stream) {
  if (!spriterenderer) return;
  if (stream.IsWriting()) {
    stream.SendNext<int32_t>(PlainWhite(spriterenderer->tint) ? 1 : 0);
    stream.SendNext<bool>(circleCollider && circleCollider->isTrigger);
    return;
  }
  spriterenderer->tint = stream.ReceiveNext<int32_t>() == 1 ? engine::Color::White() : disabled;
  bool trigger = stream.ReceiveNext<bool>();
  if (circleCollider && stream.ok()) circleCollider->SetTrigger(trigger);
}

void PuckMovement::OnNetworkInstantiate(net::NetworkView& view) {
  auto* color = GetComponent<PuckColor>();
  OnlineBoard* board = OnlineBoard::Of(runtime());
  if (!color || !rb || !board) return;
  if (!OnlineBoard::OnBoard(object()->Position()) || !board->AddPuck(Puck(&view, rb, color))) {
    engine::Log::Warn("piece view %d from actor %d: not a piece the match makes now, removed here", view.viewId,
                      view.CreatorActor());
    object()->SetActive(false);
    runtime().Destroy(object());
  }
}

CARROM_PUBLISH(PuckMovement, engine::Field("syncs", &PuckMovement::syncs_))

}  // namespace game
