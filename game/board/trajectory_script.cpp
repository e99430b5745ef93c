#include "game/board/trajectory_script.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_controller.h"
#include "game/board/offline_striker_animator.h"
#include "game/board/online_board.h"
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
        bool onBoard = std::abs(position.x) <= OnlineBoard::kBoardReach && std::abs(position.y) <= OnlineBoard::kBoardReach;
        if (FromOwner("MoveStriker") && onBoard) MoveStriker(velocity, position);
      });
  view_->RegisterRpc<bool>(this, "EnableOrDisableDots", [this](bool shown) {
    if (FromOwner("EnableOrDisableDots")) EnableOrDisableDots(shown);
  });
  view_->RegisterRpc<>(this, "EnableBallTrigger", [this] {
    if (FromOwner("EnableBallTrigger")) circleCollider2d->SetTrigger(true);
  });
  // Whether the striker lies on a piece is its owner's to say; both devices tint it as told.
  view_->RegisterRpc<>(this, "StrikerCantStrike", [this] {
    if (FromOwner("StrikerCantStrike")) spriteRender->tint = disabledColor;
  });
  view_->RegisterRpc<>(this, "StrikerCanStrike", [this] {
    if (FromOwner("StrikerCanStrike")) spriteRender->tint = enabledColor;
  });
  // From either device: its pocket caught the striker, or its striker stands still while the shot sounds.
  view_->RegisterRpc<int32_t>(this, "ChangeStrikerColor", [this](int32_t color) {
    spriteRender->tint = color == 0 ? strikerInHoleColor : engine::Color::White();
  });
  view_->RegisterRpc<>(this, "StopAudio", [this] {
    if (audioEnabled && source && source->isPlaying()) source->Stop();
  });
  eventHandler_ = runtime().Service<net::NetworkSystem>().AddEventHandler([this](const net::Event& e) { OnEvent(e); });
}

// The event handler captured `this` and must not outlive the striker. The network service may
// already be gone at this point, hence FindService().
void trajectoryScript::OnDestroy() {
  if (auto* network = runtime().FindService<net::NetworkSystem>()) network->RemoveEventHandler(eventHandler_);
}

bool trajectoryScript::IsMine() const { return view_ && view_->IsMine(); }

bool trajectoryScript::FromOwner(const char* call) const {
  if (view_->Sender() == view_->ownerActor) return true;
  engine::Log::Warn("%s on striker view %d from actor %d, not its owner %d: ignored", call, view_->viewId,
                    view_->Sender(), view_->ownerActor);
  return false;
}

void trajectoryScript::OnEvent(const net::Event& event) {
  // The owner has already moved its striker through its slider and ignores placement events for
  // it.
  if (event.code != StrikerMover::MOVE_STRIKER || IsMine() || !view_ || event.sender != view_->ownerActor) return;
  // Empty content or a value of another type ends up as null and is refused below.
  const net::Vec3f* p = event.content.empty() ? nullptr : event.content[0].Get<net::Vec3f>();
  if (!p || std::abs(p->x) > OnlineBoard::kBoardReach || std::abs(p->y) > OnlineBoard::kBoardReach) {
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

// Overlaps count on the owner's device only, where canStrike lives; the tint comes with the call.
void trajectoryScript::SetBlocked(bool blocked) {
  if (!view_) return StrikerAim::SetBlocked(blocked);
  if (!IsMine() || canStrike == !blocked) return;
  canStrike = !blocked;
  view_->Rpc(blocked ? "StrikerCantStrike" : "StrikerCanStrike", net::Target::All);
}

bool trajectoryScript::MayPull() const {
  return IsMine() && canStrike && gameManager && gameManager->MayPull(*object());
}

void trajectoryScript::ShowAim(bool shown) {
  StrikerAim::ShowAim(shown);
  // Sends changes alone: a pull that shows the aim for 60 frames costs one call, and hiding it
  // costs one more.
  if (shown == dotsShown_ || !IsMine()) return;
  dotsShown_ = shown;
  view_->Rpc("EnableOrDisableDots", net::Target::All, shown);
}

// Asks again because the right to shoot may have gone during the pull, and because Shoot() comes
// here without any pull. The aim is hidden before the launch is sent, so the call that hides the
// dots goes out ahead of "MoveStriker".
void trajectoryScript::Release() {
  if (!MayPull()) return;
  gameManager->ShotReleased(*object());
  ShowAim(false);
  view_->Rpc("MoveStriker", net::Target::All, shotForce, object()->Position(),
             net::QuatFromDegrees(object()->Rotation()));
}

// Release() sends `shotForce`, so the velocity has to be stored first.
void trajectoryScript::Shoot(engine::Vec2 velocity) {
  shotForce = velocity;
  Release();
}

// The launch on either device. Place, collider and body type are put right before the velocity is
// set, so that the striker starts from the sent point, solid and able to collide.
void trajectoryScript::MoveStriker(engine::Vec2 velocity, engine::Vec3 position) {
  object()->SetPosition(position);
  // A striker that only this device saw drop stays frozen in its pocket otherwise.
  if (strikerHandler) {
    strikerHandler->ResetStrikerColor();
    strikerHandler->circlecollider->SetColliderEnabled(true);
    // Starts the motion watcher, which waits for all bodies to rest and then settles the shot.
    strikerHandler->isMoving = true;
  }
  DisableBallTrigger();
  // A kinematic body is not deflected by collisions, so it has to be dynamic for the flight.
  if (ballRB->isKinematic()) ballRB->SetBodyType(engine::BodyType::Dynamic);
  ballRB->SetVelocity(velocity);
}

void trajectoryScript::OnSerializeView(net::ViewStream& stream) {
  if (stream.IsWriting()) {
    stream.SendNext(shotForce);
    return;
  }
  // The value is read before the test for a shown aim, so that the stream is consumed even when
  // the dots are hidden.
  engine::Vec2 force = stream.ReceiveNext<engine::Vec2>();
  if (!stream.ok() || !AimShown()) return;
  shotForce = force;
  // The dots start from where the striker stands on this device; the stream carries the velocity
  // alone.
  ballPos = object()->Position();
  PlaceDots();
}

}  // namespace game
