/*
 * Reduces the match's live pucks to plain colour-and-place records, which the computer player
 * looks at once per turn and its shot scoring counts by colour.
 */
#include "game/modes/computer/board_snapshot.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/circle_collider_2d.h"

namespace game {

int BoardSnapshot::Count(PuckColor::Color color) const {
  return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [color](const Piece& p) { return p.color == color; }));
}

std::vector<BoardSnapshot::Piece> BoardSnapshot::InPlay(const std::vector<Puck>& pucks) {
  std::vector<Piece> out;
  for (const Puck& p : pucks) {
    engine::Object* piece = p.piece().Get();
    if (!piece || !p.puckcolor) continue;
    // A pocket leaves its capture a disabled trigger.
    auto* collider = piece->GetComponent<engine::CircleCollider2D>();
    // Either sign alone rules a piece out, as does having no collider.
    if (!collider || !collider->colliderEnabled() || collider->isTrigger) continue;
    out.push_back({p.puckcolor->suit, piece->Position().xy()});
  }
  // Skipped pucks leave no gap, so an index here may differ from the one in pucks.
  return out;
}

}  // namespace game
