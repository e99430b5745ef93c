#pragma once
// Test and benchmark support for the card game.
//
// PlayHeadless: one card game played to its end without a screen: the computer against a player that picks uniformly
// among its legal cards, both drawing from `pick`. `afterMove` sees the game and the outcome after every move.
#include <functional>
#include <memory>
#include <random>

#include "game/cards/card_game.h"
#include "game/cards/computer_player.h"

namespace game::cards {

// A Pick over its own seeded generator.
inline Pick SeededPick(uint32_t seed) {
  auto gen = std::make_shared<std::mt19937>(seed);
  return [gen](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*gen); };
}

struct HeadlessResult {
  bool ended = false;  // false: a refused move, or no end within the move limit
  int moves = 0;
};

inline HeadlessResult PlayHeadless(CardGame& game, const Pick& pick, int moveLimit,
                                   const std::function<void(const CardGame&, const PlayOutcome&)>& afterMove = {}) {
  SuitBelief belief = kBelievesAll;
  HeadlessResult result;
  while (auto seat = game.ToPlay()) {
    if (result.moves == moveLimit) return result;
    int card;
    if (*seat == Seat::Computer) {
      card = ComputerMove(game, belief, pick);
    } else {
      std::vector<int> legal = LegalCards(game, Seat::User);
      if (legal.empty()) return result;
      card = legal[static_cast<size_t>(pick(static_cast<int>(legal.size())))];
    }
    PlayOutcome out = Play(game, *seat, card);
    if (out.kind == PlayOutcome::Kind::Refused) return result;
    ObserveTrick(out, belief);
    ++result.moves;
    if (afterMove) afterMove(game, out);
  }
  result.ended = true;
  return result;
}

}  // namespace game::cards
