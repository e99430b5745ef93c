/*
 * Turns a card's name into a scripted tap in two stages: the name is checked when the verb is
 * parsed, and the card's place on screen is looked up when the action runs, since the hand may
 * have changed by then.
 */
#include "game/cards/card_script_verb.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/harness/script.h"
#include "engine/harness/scripted_input.h"
#include "engine/input/input.h"
#include "game/cards/game_manager.h"

namespace game {
namespace {

std::optional<int> CardNamed(const std::string& name) {
  for (int i = 0; i < cards::kDeckSize; ++i)
    if (cards::CardName(i) == name) return i;
  return std::nullopt;
}

}  // namespace

void RegisterCardScriptVerb() {
  engine::ScriptVerbs::Register(
      "card",
      [](const std::vector<std::string>& args, double, std::string& error) -> std::optional<engine::ScriptAction> {
        std::optional<int> card = args.size() == 1 ? CardNamed(args[0]) : std::nullopt;
        if (!card) {
          error = "card needs the NAME of one card, e.g. card_a_spades";
          return std::nullopt;
        }
        // The card index is captured by value because the action outlives this parsing call.
        return engine::ScriptAction{[card = *card](engine::Runtime& rt) {
          auto* manager = rt.FindObjectOfType<GameManager>();
          std::optional<engine::Vec2> at = manager ? manager->TouchPointOf(card) : std::nullopt;
          // The cast gives null when input does not come from a script, and then no tap is made.
          auto* input = dynamic_cast<engine::ScriptedInput*>(rt.Service<engine::Input>().source());
          if (!at || !input) {
            engine::Log::Error("script: card: %s is not in the player's hand", cards::CardName(card).c_str());
            return;
          }
          engine::ScriptPoint point{*at, false};
          // Equal start and end points with zero duration make the drag a tap.
          input->StartDrag(point, point, rt.Time(), 0);
        }};
      });
}

}  // namespace game
