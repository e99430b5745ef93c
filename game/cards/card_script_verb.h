#pragma once
// The harness script verb "card": `at T card NAME` taps the card of the player's hand named NAME (e.g.
// card_a_spades) where it shows on screen, through the scripted pointer, as a finger would. A card that is not in
// the hand is logged and nothing is tapped.
namespace game {

void RegisterCardScriptVerb();

}  // namespace game
