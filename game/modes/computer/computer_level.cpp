#include "game/modes/computer/computer_level.h"

namespace game {

namespace {
// Spreads: a casual player's aim wanders by a few degrees, the pull by a tenth, and one shot in twelve goes
// astray; a practised one's by under a degree, one in a hundred. The hard hand is steady but not exact. Paces:
// a casual player shoots soon and lets go at once, a careful one looks longer and holds the aim.
constexpr ComputerLevel kLevels[] = {
    {ComputerLevel::Id::Easy, "Easy", 2.5f, 0.10f, 0.06f, 0.03f, 0.08f, 0, false, false, false, 12, 0, 0, 0.8f, 0.2f},
    {ComputerLevel::Id::Medium, "Medium", 1.0f, 0.05f, 0.02f, 0.01f, 0.04f, 1, false, true, false, 50, 0, 0, 1.1f, 0.35f},
    {ComputerLevel::Id::Hard, "Hard", 0.3f, 0.02f, 0, 0.003f, 0.01f, 2, true, true, false, 200, 8, 18, 1.4f, 0.5f},
    {ComputerLevel::Id::Random, "Random", 0, 0, 0, 0, 0, 0, false, false, false, 0, 0, 0, 0.6f, 0.2f},
    {ComputerLevel::Id::Club, "Club", 0.4f, 0.03f, 0, 0.005f, 0.02f, 1, false, false, true, 400, 0, 0, 1.2f, 0.4f},
};
}  // namespace

const ComputerLevel& ComputerLevel::Of(Id id) { return kLevels[static_cast<int>(id)]; }

const ComputerLevel& ComputerLevel::FromStored(int stored) {
  return stored >= 0 && stored <= 2 ? kLevels[stored] : Of(Id::Medium);
}

}  // namespace game
