#pragma once
// The match controller of a board scene, as the board's own components see it. Each mode's controller (pass-and-
// play, online, challenge) derives from it and answers the few questions whose answer differs by mode; the
// pockets and the placement slider ask the controller in charge and need no mode branches of their own.
#include "engine/core/component.h"
#include "game/board/puck_color.h"

namespace engine {
class CircleCollider2D;
class Runtime;
}  // namespace engine

namespace game {

class BoardController : public engine::Component {
 public:
  // True while this controller runs the board (a pass-and-play controller only once its match has started).
  virtual bool InCharge() const = 0;
  // May the player drag the placement slider now? strikerCollider is the bound striker's own collider.
  virtual bool MayPlaceStriker(const engine::CircleCollider2D* strikerCollider) const = 0;
  // A pocket captured this object; color is STRIKER_COLOR for the striker.
  virtual void Pocketed(engine::Object* object, PuckColor::Color color) = 0;

  // The scene's controller in charge, or nullptr (the tutorial has none).
  static BoardController* InChargeOf(const engine::Runtime& rt);
};

}  // namespace game
