/*
 * Tick arithmetic for the wait between free plays, and its split into hours, minutes and seconds
 * for display.
 */
#include "game/modes/master_strike/cool_down.h"

#include <algorithm>
#include <cstdio>

namespace game::master_strike {

int64_t RemainingMiliSeconds(int64_t nowTicks, int64_t lastTicks, int64_t waitMiliSeconds) {
  return waitMiliSeconds - (nowTicks - lastTicks) / kTicksPerMillisecond;
}

std::string CountdownText(int64_t remaining, int64_t waitMiliSeconds) {
  remaining = std::clamp<int64_t>(remaining, 0, waitMiliSeconds);
  const int64_t hours = remaining / 3'600'000;
  const int64_t minutes = remaining % 3'600'000 / 60'000;
  // 83,109,999 ms leaves 309,999 after 23 hours and 9,999 after 5 minutes, so 9 seconds: part
  // seconds are dropped.
  const int64_t seconds = remaining % 3'600'000 % 60'000 / 1000;
  char text[48];
  std::snprintf(text, sizeof text, "%lldh %02lldm %02llds", static_cast<long long>(hours),
                static_cast<long long>(minutes), static_cast<long long>(seconds));
  return text;
}

}  // namespace game::master_strike
