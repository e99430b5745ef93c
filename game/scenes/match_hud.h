#pragma once
// The pass-and-play HUD of the OfflineMatch scene, built over the board: player 1 on the left and player 2 on
// the right (avatar in its turn loader, name, coin icon with the score, queen slot, queen panel), the foul panel,
// the quit button and dialog, the game-over panel with its curtain, home and share buttons, and the share
// notice. It fills the controller's HUD record, binds the buttons, and sets the run-time piece templates and the
// share link. Call at the end of the scene builder, after the controller exists.
#include <functional>

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace game {

class MatchController;

// The layout height of the round buttons in the HUD's bottom corners: clear of the advert banner along the bottom.
inline constexpr float kCornerButtonY = 1730;

void BuildOfflineMatchHud(engine::Runtime& rt, MatchController& manager);

// A row of `height` pixels more on the game-over curtain, between the players' rows and its home and share
// buttons, which move down (the curtain grows downwards). Returns the row's centre, in pixels from the curtain's
// top. Call after BuildOfflineMatchHud.
float AddGameOverRow(MatchController& manager, float height);

// REMATCH on the game-over curtain, between home and share (the three share their row), hidden until the
// controller shows it. Returns it, or nullptr without home and share. Call after BuildOfflineMatchHud.
engine::Object* AddRematchButton(MatchController& manager, std::function<void()> onClick);

// The scene "OfflineMatch" as it is played: the board scene with its HUD.
void BuildPassAndPlayMatch(engine::Runtime& rt);

}  // namespace game
