#include "game/modes/online/trajectory_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_controller.h"
#include "game/board/offline_striker_animator.h"
#include "game/modes/online/online_board.h"
#include "game/board/striker_mover.h"
#include "net/client/network_system.h"
#include "net/client/network_view.h"

namespace game {

void trajectoryScript::Awake() {
  gameManager = BoardController::Of(runtime());
  strikerHandler = GetComponent<OfflineStrikerAnimator>();
  view_ = GetComponent<net::NetworkView>();
  StrikerAim::Awake();
  if (!view_) return;
  view_->RegisterRpc<engine::Vec2, engine::Vec3, net::Quat>(
      this, "MoveStriker", [this](engine::Vec2 velocity, engine::Vec3 position, net::Quat) {
        if (!FromOwner("MoveStriker")) return;
        if (!IsMine() && !PeerLaunchAllowed(velocity, position)) return;
        MoveStriker(velocity, position);
      });
  view_->RegisterRpc<bool>(this, "EnableOrDisableDots", [this](bool shown) {
    if (FromOwner("EnableOrDisableDots")) EnableOrDisableDots(shown);
  });
  view_->RegisterRpc<>(this, "EnableBallTrigger", [this] {
    if (!FromOwner("EnableBallTrigger")) return;
    OnlineBoard* board = OnlineBoard::Of(runtime());
    if (IsMine() || (board && board->PeerStrikerMayRest())) circleCollider2d->SetTrigger(true);
  });
  eventHandler_ = runtime().Service<net::NetworkSystem>().AddEventHandler([this](const net::Event& e) { OnEvent(e); });
}

void trajectoryScript::OnDestroy() {
  if (auto* network = runtime().FindService<net::NetworkSystem>()) network->RemoveEventHandler(eventHandler_);
}

bool trajectoryScript::IsMine() const { return view_ && view_->IsMine(); }

float trajectoryScript::OwnersLineY() const {
  return strikerHandler ? strikerHandler->Home().y : object()->Position().y;
}

// A launch from the owner's base line at a speed that a pull can give, when its turn has a shot to take.
bool trajectoryScript::PeerLaunchAllowed(engine::Vec2 velocity, engine::Vec3 position) const {
  const float most = kMaxPull * std::max(shootingPowerX, shootingPowerY) * 1.001f;
  const bool finite = std::isfinite(velocity.x) && std::isfinite(velocity.y);
  if (!finite || velocity.x * velocity.x + velocity.y * velocity.y > most * most ||
      !OnlineBoard::OnBaseLine(position, OwnersLineY())) {
    engine::Log::Warn("MoveStriker from actor %d: velocity (%g, %g) at (%g, %g) is no shot a pull gives: ignored",
                      view_->Sender(), velocity.x, velocity.y, position.x, position.y);
    return false;
  }
  OnlineBoard* board = OnlineBoard::Of(runtime());
  return board && board->PeerShotStarts(view_->Sender());
}

bool trajectoryScript::FromOwner(const char* call) const {
  if (view_->Sender() == view_->ownerActor) return true;
  engine::Log::Warn("%s on striker view %d from actor %d, not its owner %d: ignored", call, view_->viewId,
                    view_->Sender(), view_->ownerActor);
  return false;
}

void trajectoryScript::OnEvent(const net::Event& event) {
  if (event.code != StrikerMover::MOVE_STRIKER || IsMine() || !view_ || event.sender != view_->ownerActor) return;
  const net::Vec3f* p = event.content.size() != 1 ? nullptr : event.content[0].Get<net::Vec3f>();
  if (!p || !OnlineBoard::OnBaseLine({p->x, p->y, p->z}, OwnersLineY())) {
    engine::Log::Warn("placement event from actor %d: not a position on the board", event.sender);
    return;
  }
  // The owner places its striker while it is a trigger, from the end of one shot to the release of the next. A
  // placement that a slow link delivers later would pull the striker out of its flight, or push pieces aside.
  if (!circleCollider2d || !circleCollider2d->isTrigger) return;
  // The owner places its striker only once it is home: a glide that still runs here would carry it away again.
  if (strikerHandler) strikerHandler->animateStrikerIn.running = strikerHandler->animateStriker.running = false;
  object()->SetPosition({p->x, p->y, 0});
}

bool trajectoryScript::TouchAllowed() const { return IsMine(); }

bool trajectoryScript::MayPull() const {
  return IsMine() && canStrike && gameManager && gameManager->MayPull(*object());
}

void trajectoryScript::ShowAim(bool shown) {
  StrikerAim::ShowAim(shown);
  if (shown == dotsShown_ || !IsMine()) return;
  dotsShown_ = shown;
  view_->Rpc("EnableOrDisableDots", net::Target::All, shown);
}

void trajectoryScript::Release() {
  if (!MayPull()) return;
  gameManager->ShotReleased(*object());
  ShowAim(false);
  view_->Rpc("MoveStriker", net::Target::All, shotForce, object()->Position(),
             net::QuatFromDegrees(object()->Rotation()));
}

void trajectoryScript::Shoot(engine::Vec2 velocity) {
  shotForce = velocity;
  Release();
}

void trajectoryScript::MoveStriker(engine::Vec2 velocity, engine::Vec3 position) {
  object()->SetPosition(position);
  // A striker that only this device saw drop stays frozen in its pocket otherwise.
  if (strikerHandler) {
    strikerHandler->ResetStrikerColor();
    strikerHandler->circlecollider->SetColliderEnabled(true);
    strikerHandler->isMoving = true;
  }
  DisableBallTrigger();
  if (ballRB->isKinematic()) ballRB->SetBodyType(engine::BodyType::Dynamic);
  ballRB->SetVelocity(velocity);
}

void trajectoryScript::OnSerializeView(net::ViewStream& stream) {
  if (stream.IsWriting()) {
    stream.SendNext(shotForce);
    return;
  }
  engine::Vec2 force = stream.ReceiveNext<engine::Vec2>();
  if (!stream.ok() || !AimShown()) return;
  const float most = kMaxPull * std::max(shootingPowerX, shootingPowerY) * 1.001f;
  if (!std::isfinite(force.x) || !std::isfinite(force.y) || force.x * force.x + force.y * force.y > most * most) return;
  shotForce = force;
  ballPos = object()->Position();
  PlaceDots();
}

}  // namespace game
