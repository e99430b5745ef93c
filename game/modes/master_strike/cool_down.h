#pragma once
// The 24-hour rule of the free challenge play, on tick counts of the local clock (100 ns since 0001-01-01, as
// "master_strike_time" stores them). A play is free again once more than 24 whole hours (86,400,000 ms) have
// passed since the last free play started: 24 hours after it to the tick is not yet, 1 ms later is.
//
// A device clock set back before the last play gives no free play: the wait still ends 24 hours after the
// stored moment by the device's clock, so the stored moment is never rewritten and setting the clock forward
// again gives nothing early either. The countdown then shows the full 24 hours, not the longer time the
// clock's jump would give.
#include <cstdint>
#include <string>

namespace game::master_strike {

inline constexpr int64_t kWaitMiliSeconds = 86'400'000;
inline constexpr int64_t kTicksPerMillisecond = 10'000;

// Milliseconds of the wait still to go (whole milliseconds of elapsed time are counted); below 0 once ready.
int64_t RemainingMiliSeconds(int64_t nowTicks, int64_t lastTicks, int64_t waitMiliSeconds = kWaitMiliSeconds);
// The device clock reads earlier than the last free play.
inline bool ClockBehind(int64_t nowTicks, int64_t lastTicks) { return nowTicks < lastTicks; }
// "<hours>h <minutes, two digits>m <seconds, two digits>s", e.g. "23h 05m 09s"; what is shown is capped at the
// full wait and floored at 0.
std::string CountdownText(int64_t remainingMiliSeconds, int64_t waitMiliSeconds = kWaitMiliSeconds);

}  // namespace game::master_strike
