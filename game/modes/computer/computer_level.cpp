#include "game/modes/computer/computer_level.h"

namespace game {

namespace {
// Spreads: a casual player's aim wanders by a few degrees and the pull by a tenth; a practised one's by under a
// degree. The hard hand is steady but not exact.
constexpr ComputerLevel kLevels[] = {
    {ComputerLevel::Id::Easy, "Easy", 2.5f, 0.10f, 0.03f, 12, 0, 0},
    {ComputerLevel::Id::Medium, "Medium", 1.0f, 0.05f, 0.01f, 40, 0, 0},
    {ComputerLevel::Id::Hard, "Hard", 0.3f, 0.02f, 0.003f, 140, 8, 5},
    {ComputerLevel::Id::Random, "Random", 0, 0, 0, 0, 0, 0},
};
}  // namespace

const ComputerLevel& ComputerLevel::Of(Id id) { return kLevels[static_cast<int>(id)]; }

const ComputerLevel& ComputerLevel::FromStored(int stored) {
  return stored >= 0 && stored <= 2 ? kLevels[stored] : Of(Id::Medium);
}

}  // namespace game
