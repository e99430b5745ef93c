#pragma once
// Whether the free Veredo Razudu play is open now: a profile exists ("name" not empty), the tutorial is finished
// ("show_help" not 1), and more than 24 whole hours have passed since "master_strike_time" on the local clock
// (at least 864,000,010,000 ticks, so exactly 24 hours is not yet enough and one millisecond more is).
#include <cstdint>

namespace game {

inline constexpr int64_t kMasterStrikeWaitTicks = 864'000'010'000;

bool IsMasterStrikeReady();

}  // namespace game
