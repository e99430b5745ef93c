#pragma once
// The turn clock of a match: when the turn began (whole seconds of game time), the share of the turn time left,
// and whether the clock stopped for this turn (the shot was made or the time ran out). The playing side's
// loader shows the share left.
namespace game {

struct TurnClock {
  double startTime = 0;
  float fillAmount = 1;
  bool timesUp = false;

  void Begin(double now);
  void Stop() { timesUp = true; }
  enum class State { Stopped, Running, TimedOut };
  // Measures the turn against the fixed clock. TimedOut in the one frame the time runs out (the clock then
  // stops). A stopped clock, or one that nobody shows (`shown` false: the match is over), only measures.
  State Tick(double fixedNow, float turnTime, bool shown);
};

}  // namespace game
