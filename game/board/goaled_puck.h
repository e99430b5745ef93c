#pragma once
// One object that a pocket captured during the current shot: filled by the pockets into the controller's
// `goaledColors`, judged and emptied by the rules.
#include "engine/core/object.h"
#include "game/board/puck_color.h"

namespace game {

struct GoaledPuck {
  PuckColor::Color color;
  engine::ObjectRef pocketedObject;  // gone once the rules destroy it

  GoaledPuck(engine::Object* object, PuckColor::Color color) : color(color), pocketedObject(object->Ref()) {}
};

}  // namespace game
