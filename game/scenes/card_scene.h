#pragma once
// The card game scene ("offline"): the table, the player's four suit columns, the computer's face-down hand,
// the DEAL button, the hint panels, the quit dialog and the end panel, all wired to its GameManager.
namespace engine {
class Runtime;
}

namespace game {

void BuildCardGame(engine::Runtime& rt);

}  // namespace game
