#pragma once
// The turn clock of a match: when the turn began (whole seconds of game time), the share of the turn time left,
// and whether the clock stopped for this turn (the shot was made or the time ran out). The playing side's
// loader shows the share left.
namespace engine {
class Image;
}

namespace game {

struct TurnClock {
  double startTime = 0;
  float fillAmount = 1;
  bool timesUp = false;

  void Begin(double now);
  void Stop() { timesUp = true; }
  // Measures the turn against the fixed clock and fills the loader; true in the one frame the time runs out
  // (the clock then stops). A stopped clock, or one without a loader, only measures.
  bool Tick(double fixedNow, float turnTime, engine::Image* loader);
};

}  // namespace game
