#include "game/match/offline_game_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/offline_striker_animator.h"
#include "game/board/striker_mover.h"
#include "game/board/striker_picture.h"
#include "game/profile/profile_keys.h"

namespace game {

OfflineGameManager* OfflineGameManager::Instance = nullptr;

namespace {
StrikerMover* SliderNamed(engine::Runtime& rt, const char* name) {
  engine::Object* o = rt.Find(name);
  StrikerMover* mover = o ? o->GetComponent<StrikerMover>() : nullptr;
  if (!mover) engine::Log::Warn("OfflineGameManager: no slider '%s' in the scene", name);
  return mover;
}
}  // namespace

void OfflineGameManager::Awake() {
  downStrikerMover = SliderNamed(runtime(), "strikerMoverDown");
  upStrikerMover = SliderNamed(runtime(), "strikerMoverUp");
  Instance = this;
  RegisterMethod("NextPlayerTurn", [this] { NextPlayerTurn(); });
}

void OfflineGameManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void OfflineGameManager::Start() {
  if (startsMatch) StartGame();
}

void OfflineGameManager::StartGame() {
  InstantiatePucks();
  InstantiateOpponetStriker();
  started_ = true;
  playingSide = Side::Bottom;
  SetSliderEnabled(Side::Top, false);
  PlayerTurn();
}

void OfflineGameManager::InstantiatePucks() {
  for (CarromCoin* slot : puckPositions) {
    engine::Object* piece = runtime().Instantiate(slot->piece, slot->object()->Position());
    auto* body = piece->GetComponent<engine::RigidBody2D>();
    auto* color = piece->GetComponent<PuckColor>();
    if (!body || !color) {
      engine::Log::Error("OfflineGameManager: template '%s' is not a piece", slot->piece.name.c_str());
      continue;
    }
    pucks.emplace_back(body, color);
  }
  strikerIndex_ = keys::kStriker.Get();
  PrepareStriker(playerStriker, downStrikerMover, playerStrikerAnimator);
}

void OfflineGameManager::InstantiateOpponetStriker() {
  PrepareStriker(opponentStriker, upStrikerMover, opponentStrikerAnimator);
}

// Both players of a pass-and-play match shoot with the striker equipped on this device.
void OfflineGameManager::PrepareStriker(engine::Object* striker, StrikerMover* mover,
                                        OfflineStrikerAnimator*& animator) {
  if (!striker) return;
  if (auto* sprite = striker->GetComponent<engine::SpriteRenderer>()) ShowStrikerPicture(*sprite, strikerIndex_);
  animator = striker->GetComponent<OfflineStrikerAnimator>();
  if (auto* collider = striker->GetComponent<engine::CircleCollider2D>()) collider->SetColliderEnabled(true);
  if (mover) mover->SetStriker(striker, strikerIndex_);
}

void OfflineGameManager::GoaledColor(const GoaledPuck& puck) { goaledColors.push_back(puck); }

void OfflineGameManager::FinishTurn() { timesUp = true; }

void OfflineGameManager::RoundComplete(float delay) {
  ++roundsCompleted_;
  Invoke("NextPlayerTurn", delay);
}

void OfflineGameManager::RoundBegin() {
  startTime = static_cast<double>(static_cast<long long>(runtime().Time()));
  timesUp = false;
}

void OfflineGameManager::PlayerTurn() {
  SetSliderEnabled(playingSide, true);
  if (OfflineStrikerAnimator* animator = AnimatorOf(playingSide)) animator->MoveStrikerIn();
  RoundBegin();
}

void OfflineGameManager::NextPlayerTurn() {
  SetSliderEnabled(playingSide, false);
  if (OfflineStrikerAnimator* animator = AnimatorOf(playingSide)) animator->MoveStrikerOut();
  if (StrikerMover* mover = MoverOf(playingSide)) mover->AnimateStrikerHandlerToCenter();
  playingSide = playingSide == Side::Bottom ? Side::Top : Side::Bottom;
  PlayerTurn();
}

void OfflineGameManager::SetSliderEnabled(Side side, bool enabled) {
  StrikerMover* mover = MoverOf(side);
  if (!mover) return;
  if (auto* knob = mover->GetComponent<engine::SpriteRenderer>()) knob->tint = enabled ? enabledColor : disabledColor;
  if (auto* collider = mover->GetComponent<engine::CircleCollider2D>()) collider->SetColliderEnabled(enabled);
}

bool OfflineGameManager::MayPlaceStriker(const engine::CircleCollider2D*) const { return isPlayerTurn; }

void OfflineGameManager::Pocketed(engine::Object* object, PuckColor::Color color) {
  GoaledColor(GoaledPuck(object, color));
}

void OfflineGameManager::Publish(nlohmann::json& fields) const {
  fields["started"] = started_;
  fields["isPlayerTurn"] = isPlayerTurn;
  fields["timesUp"] = timesUp;
  fields["playingSide"] = playingSide == Side::Bottom ? "bottom" : "top";
  fields["pucks"] = pucks.size();
  fields["roundsCompleted"] = roundsCompleted_;
  nlohmann::json goaled = nlohmann::json::array();
  for (const GoaledPuck& g : goaledColors) {
    engine::Object* o = g.pocketedObject.Get();
    goaled.push_back({{"color", PuckColor::Name(g.color)}, {"object", o ? o->name : ""}});
  }
  fields["goaledColors"] = goaled;
}

}  // namespace game
