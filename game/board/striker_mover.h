#pragma once
// The placement slider of one player, on the slider's knob object (touches find the knob by its name). Dragging
// the knob moves it between the x of `leftEnd` and `rightEnd` and moves the bound striker to the same x on the
// base line marked by `strikerPosition`, while the controller in charge allows placing. A press that misses
// the knob starts no drag; during a drag the striker's touch area is off so the finger cannot start an aim.
// AnimateStrikerHandlerToCenter() glides the knob (never the striker) back to the middle. A hand that is not
// the pointer (the computer player) slides it with SlideTo(), under the same rules; a slider that is not
// `touchable` answers no pointer, only such a hand.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/board/glide.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
}  // namespace engine
namespace game {

class StrikerMover : public engine::Component {
 public:
  CARROM_COMPONENT("StrikerMover")

  // Room event code of a placement update in the online match.
  static constexpr uint8_t MOVE_STRIKER = 101;

  // Set in the scene.
  engine::Object* leftEnd = nullptr;
  engine::Object* rightEnd = nullptr;
  engine::Object* strikerPosition = nullptr;

  engine::Vec3 end{};  // the knob's middle position, taken on creation
  engine::AudioSource* source = nullptr;
  engine::CircleCollider2D* strikerCollider = nullptr;  // the bound striker's touch area (child 0)
  engine::CircleCollider2D* scollider = nullptr;        // the bound striker's own collider
  engine::Object* striker = nullptr;
  bool isDragging = false;
  bool touchable = true;  // false: the pointer cannot drag it (the computer's slider)
  engine::Vec3 lastMovement{};
  Glide animateStriker;  // the knob's glide to `end`

  void SetStriker(engine::Object* striker, int strikerIndex);
  void AnimateStrikerHandlerToCenter() { animateStriker.Start(); }
  // The hand's drag to `x` (board units, held within the ends): false, and nothing moves, while the controller
  // in charge does not allow placing.
  bool SlideTo(float x);

  void Awake() override;
  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 protected:
  // Called in every frame of a drag with the striker's new place, before `lastMovement` takes it. The online
  // slider sends it to the other peer from here; local play has nothing to send.
  virtual void StrikerPlaced(engine::Vec3 /*position*/) {}
  // The knob and the striker to `x` (within the ends), as a drag does.
  void MoveTo(float x);

 private:
  void Drag();
};

}  // namespace game
