#pragma once
// The online parts of the OnlineMatch HUD, over the shared match HUD: the searching panel with the private match
// code and the offline button, the colour banner, the waiting message, the chat (button, panel with preset
// messages, free-text box and send button, one bubble per side), the give-up texts of the quit dialog, the
// winner-coins text and the coin reward panel, and the join-failed, disconnected and opponent-left notices. It
// fills the controller's OnlineHud record and binds the buttons. Call after BuildOfflineMatchHud.
namespace engine {
class Runtime;
}

namespace game {

class CarromGameManager;

void BuildOnlineHud(engine::Runtime& rt, CarromGameManager& manager);

}  // namespace game
