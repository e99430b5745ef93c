#pragma once
// The online scene "OnlineMatch": the shared board (surface, slots, both sliders and rest points) with the
// CarromGameManager on the scene's match view (id 1), the MatchmakingManager, the networked templates the room
// creates by name ("White", "Black", "Red", "Ball") and the match HUD with its online parts. With the self-play
// option set, a driver plays this device's turns.
namespace engine {
class Runtime;
}

namespace game {

void BuildOnlineMatch(engine::Runtime& rt);

}  // namespace game
