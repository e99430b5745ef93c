/*
 * Combines the stored keys with the local clock afresh on each call, so the answer can change
 * between calls.
 */
#include "game/menu/master_strike_ready.h"

#include "engine/platform/local_clock.h"
#include "game/profile/profile_formats.h"
#include "game/profile/profile_keys.h"

namespace game {

bool IsMasterStrikeReady() {
  if (keys::kName.Get().empty()) return false;
  if (keys::kShowHelp.Get() == 1) return false;
  return engine::LocalClock::NowTicks() - MasterStrikeTime() >= kMasterStrikeWaitTicks;
}

}  // namespace game
