#pragma once
// The motion watcher of the challenge's striker, replacing the pass-and-play watcher's frame routine. Every
// strike ends the same way: once every piece and the striker rest, the striker goes back to its base line — at
// once from the board, or 1 second later ("MoveBackStrikerFromHole", freed from the pocket first) — and the
// strike is reported to the controller at once with ShotSettled(0), while the striker is still on its way. The
// back glide's end reports StrikerHome. There are no in and out glides and no sound stop.
#include "game/board/offline_striker_animator.h"

namespace game {

class MasterStrikeStrikerAnimator : public OfflineStrikerAnimator {
 public:
  CARROM_COMPONENT("MasterStrikeStrikerAnimator")

  void MoveBackStrikerFromHole();

  void Awake() override;
  void Update() override;
};

}  // namespace game
