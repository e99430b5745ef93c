#pragma once
// The match controller of a board scene, as the board's own components see it. The striker, the slider, the
// pockets and the motion watcher report what happened here and ask what they may do; the mode that runs the
// scene decides. No board component names a mode's controller.
#include "engine/core/component.h"
#include "game/board/puck_color.h"

namespace engine {
class CircleCollider2D;
class Object;
class Runtime;
}  // namespace engine

namespace game {

class BoardController : public engine::Component {
 public:
  // True while this controller runs the board (a match controller only once its match has started).
  virtual bool InCharge() const = 0;
  // May the player drag the placement slider now? strikerCollider is the bound striker's own collider.
  virtual bool MayPlaceStriker(const engine::CircleCollider2D* strikerCollider) const = 0;
  // May this striker be grabbed for a pull now?
  virtual bool MayPull(const engine::Object& striker) const = 0;
  // A valid pull was released: the striker is on its way.
  virtual void ShotReleased(engine::Object& striker) = 0;
  // A pocket captured this object; color is STRIKER_COLOR for the striker.
  virtual void Pocketed(engine::Object* object, PuckColor::Color color) = 0;
  // A striker's glide onto its base line ended: the next pull may begin.
  virtual void StrikerHome(engine::Object& striker) = 0;
  // Does any piece of the board still move? The watcher waits for every piece and the striker.
  virtual bool AnyPieceMoving() const = 0;
  // Everything has come to rest after a shot; `delay` is how long a turn that pocketed nothing waits.
  virtual void ShotSettled(float delay) = 0;

  // The scene's controller in charge, or nullptr (the tutorial has none).
  static BoardController* InChargeOf(const engine::Runtime& rt);
  // The scene's controller, in charge or not, or nullptr.
  static BoardController* Of(const engine::Runtime& rt);
};

}  // namespace game
