#pragma once
// The motion watcher of a pass-and-play striker. It decides when a shot is over (every piece and the striker at
// exactly zero speed) and reports it to the board's controller: ShotSettled(2) for a striker on the board, or 1
// second later through "HandleRoundComplete" for a striker lying in a pocket. It also glides the striker in
// (rest point to home), out (home to rest point) and back (to home); the back and in glides end by reporting
// StrikerHome so the next pull may begin. Home is the middle of the striker's base line.
// Without a controller in charge (the tutorial) it watches the striker alone.
// The challenge variant derives from it and replaces Update().
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/board/glide.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
class RigidBody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BoardController;

class OfflineStrikerAnimator : public engine::Component {
 public:
  CARROM_COMPONENT("OfflineStrikerAnimator")

  static constexpr float kBaseLineY = 1.741f;
  static constexpr float kStrikerScale = 0.4f;

  engine::RigidBody2D* ballRB = nullptr;
  engine::CircleCollider2D* circlecollider = nullptr;
  engine::SpriteRenderer* ballRenderer = nullptr;
  BoardController* gamemanager = nullptr;
  bool isMoving = false;  // set by the aim at the shot
  engine::Object* restPositionTop = nullptr;
  engine::Object* restPositionBottom = nullptr;
  engine::AudioSource* source = nullptr;
  bool isMasterPlayer = false;  // set in the scene on the bottom striker
  Glide animateStriker;         // back
  Glide animateStrikerOut;
  Glide animateStrikerIn;

  void MoveStrikerIn();
  void MoveStrikerOut();
  void MoveBackStriker();
  void EnableOrDisableCollider(bool trigger);
  // Frees a striker that a pocket froze: constraints cleared, untinted, board scale.
  void ResetStrikerColor();
  void HandleRoundComplete();

  engine::Vec3 Home() const { return {0, isMasterPlayer ? -kBaseLineY : kBaseLineY, 0}; }
  engine::Vec3 RestPoint() const;
  bool AllBodiesStopped() const;
  // The striker is on its way home (in or back glide): it may be neither shot nor placed yet.
  bool GlidingHome() const { return animateStrikerIn.running || animateStriker.running; }

  void Awake() override;
  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 protected:
  float StrikerSpeed() const;
  // The glides' ends and steps of one frame, shared with the online variant.
  void UpdateGlides();
  // The back glide's end and step, shared with the challenge variant.
  void EndBackGlideIfDone();
  void StepGlide(Glide& glide, engine::Vec3 target);
  bool HasStartedController() const;
};

}  // namespace game
