#pragma once
// The tutorial scene "TutorialMatch": the board with the pieces in the match formation, the tutorial striker
// (HelpStriker with the pass-and-play motion watcher) on its base line and its HelpStrikerMover slider, the
// HelpManager, the hints (the slide bubble, a knob that sweeps along the slider, a striker that pulls down from
// the striker), the instruction panel, the welcome and end panels (PLAY ONLINE, and LEARN MORE for the lesson that follows), the celebration burst and the home button.
namespace engine {
class Runtime;
}

namespace game {

void BuildTutorialMatch(engine::Runtime& rt);

}  // namespace game
