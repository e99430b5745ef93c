#pragma once
// The daily challenge scene "MasterStrikeMatch": the board with its rim and pockets, the bottom striker (the
// pass-and-play aim with the challenge's motion watcher) on its base line and its slider, the MasterStrikeManager
// with the three candidate lists of piece spots, and the interface: the title, the strike icons, the reward
// table over the board, the help panel with the play button, the countdown panel, the reward panel, the end
// panel and the home button.
namespace engine {
class Runtime;
}

namespace game {

void BuildMasterStrikeMatch(engine::Runtime& rt);

}  // namespace game
