#include "game/modes/online/striker_animator.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/physics/circle_collider_2d.h"
#include "game/board/board_controller.h"
#include "game/modes/online/online_board.h"
#include "net/client/network_view.h"

namespace game {

void StrikerAnimator::Awake() {
  OfflineStrikerAnimator::Awake();
  view_ = GetComponent<net::NetworkView>();
  if (!view_) return;
  view_->RegisterRpc<engine::Vec3>(this, "MoveStrikerIn", [this](engine::Vec3 p) {
    if (AtOwnersLine(p, Home(), "MoveStrikerIn")) MoveStrikerIn();
  });
  view_->RegisterRpc<engine::Vec3>(this, "MoveStrikerOut", [this](engine::Vec3 p) {
    if (!AtOwnersLine(p, RestPoint(), "MoveStrikerOut") || !PeerMay(&OnlineBoard::PeerTurnPasses)) return;
    MoveStrikerOut();
    CorrectionDone();
  });
  view_->RegisterRpc<engine::Vec3>(this, "MoveBackStriker", [this](engine::Vec3 p) {
    if (!AtOwnersLine(p, Home(), "MoveBackStriker") || !PeerMay(&OnlineBoard::PeerShootsAgain)) return;
    MoveBackStriker();
    CorrectionDone();
  });
  view_->RegisterRpc<bool>(this, "EnableOrDisableCollider", [this](bool trigger) {
    if (FromOwner("EnableOrDisableCollider")) EnableOrDisableCollider(trigger);
  });
  view_->RegisterRpc<>(this, "ReEnableStriker", [this] {
    if (FromOwner("ReEnableStriker") && PeerMay(&OnlineBoard::PeerStrikerMayRest)) ReEnableStriker();
  });
  view_->RegisterRpc<>(this, "AllStopped", [this] {
    // Only the watcher, that is anyone but the owner, reports the end of the owner's shot, and only of a shot
    // under way: a report sent before the shot must not end it at its start.
    if (view_->Sender() != view_->ownerActor && IsMine() && isMoving) return AllStopped();
    engine::Log::Warn("AllStopped on striker view %d from actor %d: ignored", view_->viewId, view_->Sender());
  });
}

void StrikerAnimator::OnNetworkInstantiate(net::NetworkView& view) {
  const net::RoomClient& client = runtime().Service<net::NetworkSystem>().client();
  isMasterPlayer = view.CreatorActor() == client.MasterActor();
  OnlineBoard* board = OnlineBoard::Of(runtime());
  if (board && !board->StrikerCreated(*object(), view, isMasterPlayer)) {
    engine::Log::Warn("striker view %d from actor %d: not a striker the match makes, removed here", view.viewId,
                      view.CreatorActor());
    object()->SetActive(false);
    runtime().Destroy(object());
  }
}

bool StrikerAnimator::IsMine() const { return view_ && view_->IsMine(); }

bool StrikerAnimator::PeerMay(bool (OnlineBoard::*allowed)()) const {
  if (IsMine()) return true;
  OnlineBoard* board = OnlineBoard::Of(runtime());
  return board && (board->*allowed)();
}

bool StrikerAnimator::FromOwner(const char* call) const {
  if (view_->Sender() == view_->ownerActor) return true;
  engine::Log::Warn("%s on striker view %d from actor %d, not its owner %d: ignored", call, view_->viewId,
                    view_->Sender(), view_->ownerActor);
  return false;
}

bool StrikerAnimator::AtOwnersLine(engine::Vec3 point, engine::Vec3 expected, const char* call) const {
  if (!FromOwner(call)) return false;
  if ((point - expected).Magnitude() < 1e-3f) return true;
  engine::Log::Warn("%s to (%.3f, %.3f), not the owner's (%.3f, %.3f): ignored", call, point.x, point.y, expected.x,
                    expected.y);
  return false;
}

void StrikerAnimator::AllStopped() { allStopped = true; }

void StrikerAnimator::CorrectionDone() {
  if (OnlineBoard* board = OnlineBoard::Of(runtime()); board && !IsMine()) board->CorrectionReceived();
}

void StrikerAnimator::ReEnableStriker() {
  ResetStrikerColor();
  circlecollider->SetColliderEnabled(true);
}

void StrikerAnimator::Update() {
  UpdateGlides();
  if (isMoving && AllBodiesStopped()) Settle();
}

void StrikerAnimator::Settle() {
  if (!IsMine()) {
    isMoving = false;
    view_->Rpc("AllStopped", net::Target::Others);
    if (OnlineBoard* board = OnlineBoard::Of(runtime())) board->BeginWaitForOpponent();
    return;
  }
  if (!allStopped) return;
  isMoving = false;
  allStopped = false;
  view_->Rpc(circlecollider->colliderEnabled() ? "EnableBallTrigger" : "ReEnableStriker", net::Target::All);
  if (gamemanager) gamemanager->ShotSettled(2);
}

void StrikerAnimator::Publish(nlohmann::json& fields) const {
  OfflineStrikerAnimator::Publish(fields);
  engine::PublishFields(fields, *this, engine::Field("allStopped", &StrikerAnimator::allStopped));
}

}  // namespace game
