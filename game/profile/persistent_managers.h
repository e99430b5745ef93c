#pragma once
// The managers that outlive scenes, each on its own object: "LevelManager" and "AudioManager" with the game's
// scene values (striker pictures, rate interval, the seventeen sound records), and "LeaderBoardManager". The
// start-up bootstrap calls it before the first scene; the menu scene calls it again on every load, and those
// copies remove themselves.
namespace engine {
class Runtime;
}

namespace game {

void CreatePersistentManagers(engine::Runtime& rt);

}  // namespace game
