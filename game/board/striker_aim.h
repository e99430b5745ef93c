#pragma once
// The aim and shot of a striker, shared by every mode's variant. The player grabs the striker's touch area
// (child 0, larger than the striker by a finger's width) and pulls away from it; the pull (striker minus
// finger, at most 1.5 long) times the powers is the launch velocity. While the pull is longer than 0.4 the
// power indicator (child 1) grows with it and the dots of the aim-dot container mark where the striker would
// be after k physics steps of free flight. A release shoots; a release of a pull of 0.4 or less shoots nothing. A striker that is being placed over a piece is
// blocked; the end of any one overlap lifts the block.
//
// With `usingHelpGesture` a hint ("Help Gesture") follows the striker and its animation bool "Inactive" turns
// on once the striker has lain idle for `idleTime` seconds; a pull turns it off again.
//
// A hand that is not the pointer (the computer player) holds and lets go through HoldAt() and LetGo(): the same
// pull with the same rules (the controller's leave, the block, the 1.5 cap, the dots and the ring), with the
// finger where it says. A striker that is not `touchable` answers no pointer at all, only such a hand.
//
// The variants decide whose turn it is, how the aim is shown (locally or to both peers), what a release does
// and how a block is shown, by overriding the hooks below.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/color.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
class Collider2D;
class RigidBody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class StrikerAim : public engine::Component {
 public:
  static constexpr int kMaxDots = 40;
  static constexpr float kMaxPull = 1.5f;
  static constexpr float kMinPull = 0.4f;
  static constexpr float kRestSpeedSquared = 0.0085f;  // slower than this the striker is stopped dead

  // Set on the striker template.
  std::string dotSprite;
  bool changeSpriteAfterStart = false;
  float initialDotSize = 1;
  int numberOfDots = 20;
  float dotSeparation = 4;  // physics steps between dots
  float dotShift = 2;       // physics steps before the first dot
  engine::Object* trajectoryDots = nullptr;
  float idleTime = 7;
  float shootingPowerX = 1;
  float shootingPowerY = 1;
  bool usingHelpGesture = false;
  bool grabWhileMoving = false;
  engine::Color enabledColor = engine::Color::White();
  engine::Color disabledColor{1, 0.45f, 0.45f, 1};
  engine::Color strikerInHoleColor{0.45f, 0.45f, 0.45f, 1};

  // Taken on creation and kept up to date.
  engine::Object* ball = nullptr;
  engine::RigidBody2D* ballRB = nullptr;
  engine::Vec3 ballPos{};
  engine::Vec3 fingerPos{};
  engine::Vec3 ballFingerDiff{};
  engine::Vec2 shotForce{};
  float x1 = 0, y1 = 0;
  engine::Object* helpGesture = nullptr;
  float idleTimer = 7;  // runs down only while the striker is at rest
  bool ballIsClicked = false;
  bool ballIsClicked2 = false;  // a pull is in progress
  engine::Object* ballClick = nullptr;
  std::vector<engine::Object*> dots;
  engine::Object* arrow = nullptr;
  engine::CircleCollider2D* circleCollider2d = nullptr;
  engine::SpriteRenderer* spriteRender = nullptr;
  engine::AudioSource* source = nullptr;
  bool audioEnabled = false;
  bool canStrike = true;
  bool touchable = true;  // false: the pointer cannot grab it (the computer's striker)

  void EnableOrDisableDots(bool state);
  void ResetTrajectoryDotPositions();
  // The collider becomes solid and, with sound on, the shot sound plays.
  void DisableBallTrigger();
  bool AimShown() const;
  // Ends a pull in progress without a shot (the turn ended under the finger): the aim is hidden and the
  // coming release does nothing.
  void EndPull();
  // The hand's pull: the finger at `finger` (board units), as a pointer held there would pull. False when the
  // striker may not be pulled now (nothing happens then).
  bool HoldAt(engine::Vec3 finger);
  // The hand's release: a pull that shows the aim shoots, as a lifted pointer's does.
  void LetGo();

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void Publish(nlohmann::json& fields) const override;

 protected:
  // May a touch on the striker count at all (the online match ignores touches after it ended or under chat)?
  virtual bool TouchAllowed() const { return true; }
  // May the striker be grabbed, beyond the touch test and its being at rest?
  virtual bool MayPull() const = 0;
  // A release of a pull that showed the aim.
  virtual void Release() = 0;
  // Shows or hides the dots and the indicator for the pull in progress.
  virtual void ShowAim(bool shown);
  // The aim of a striker that started moving.
  virtual void HideAimWhileMoving();
  // A piece began (true) or stopped (false) overlapping the striker being placed.
  virtual void SetBlocked(bool blocked);
  // Growth of the power indicator per unit of pull.
  virtual float IndicatorGain() const { return 4; }

  void HideAim();  // container and indicator hidden, dots reset, EnableOrDisableDots(false)
  void PlaceDots();  // the dots for shotForce from the striker's place
  void SetHelpGestureInactive(bool inactive);

 private:
  void Pull(engine::Vec3 finger);
  bool PointerOnTouchArea() const;
  // Does the striker's own collider lie on the piece? The touch area (child 0) reports its overlaps to the
  // striker too, and is larger than the striker: only the striker's own collider blocks. `slack` absorbs the
  // physics engine's rounding at the moment an overlap begins.
  bool Overlaps(const engine::Collider2D& piece, float slack) const;
  static constexpr float kContactSlack = 1e-3f;
  bool handHeld_ = false;  // a hand, not the pointer, holds the striker
};

}  // namespace game
