/*
 * Searches the runtime afresh at each call, so no pointer is kept; when several controllers are in
 * charge, the first one found wins.
 */
#include "game/board/board_controller.h"

#include "engine/core/runtime.h"

namespace game {

BoardController* BoardController::InChargeOf(const engine::Runtime& rt) {
  for (BoardController* c : rt.FindObjectsOfType<BoardController>())
    if (c->InCharge()) return c;
  return nullptr;
}

BoardController* BoardController::Of(const engine::Runtime& rt) { return rt.FindObjectOfType<BoardController>(); }

}  // namespace game
