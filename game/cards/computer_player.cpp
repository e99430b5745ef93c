/*
 * Chooses the computer's card from its hand, the led card and its belief about the player's suits.
 * ComputerMove picks between the opening ace, a lead and an answer, and ComputerAnswer falls back
 * to ComputerHit when it cannot follow. The belief closes the loop: ObserveTrick clears a suit the
 * player failed to follow, and ComputerHit sets it again once it hands over a card of that suit.
 */
#include "game/cards/computer_player.h"

#include <algorithm>

namespace game::cards {
namespace {

// The order in which the computer weighs and searches its suits.
constexpr std::array<Suit, kSuitCount> kSearchOrder = {Suit::SPADE, Suit::CLUB, Suit::DIAMOND, Suit::HEART};

// The list must not be empty, as pick needs at least 1.
int RandomOf(const std::vector<int>& cards, const Pick& pick) {
  return cards[static_cast<size_t>(pick(static_cast<int>(cards.size())))];
}

bool& BeliefIn(SuitBelief& belief, Suit suit) { return belief[static_cast<size_t>(suit)]; }

}  // namespace

int ComputerLead(const Hand& hand, const SuitBelief& belief, const Pick& pick) {
  std::array<int, kSuitCount> weight{};
  // A suit the player is believed to lack keeps weight 0: three spades and five doubted hearts
  // weigh 3 and 0, so spades win.
  for (Suit s : kSuits)
    if (belief[static_cast<size_t>(s)]) weight[static_cast<size_t>(s)] = static_cast<int>(CardsOfSuit(hand, s).size());
  const int top = *std::max_element(weight.begin(), weight.end());
  const auto atTop = std::count(weight.begin(), weight.end(), top);
  auto suitsAtTop = [&](Suit s) { return weight[static_cast<size_t>(s)] == top; };
  if (atTop == 1) return RandomOf(CardsOfSuit(hand, *std::find_if(kSuits.begin(), kSuits.end(), suitsAtTop)), pick);
  if (atTop == kSuitCount) {
    // A shared top of 0 means no held suit is believed in, so spades may be missing and the hand
    // has to be searched.
    if (top > 0) return RandomOf(CardsOfSuit(hand, Suit::SPADE), pick);
    for (Suit s : kSearchOrder)
      if (HoldsSuit(hand, s)) return RandomOf(CardsOfSuit(hand, s), pick);
  }
  // Two or three suits share the top and another lies below it, so the top is above 0 and the
  // chosen suit has a card.
  return CardsOfSuit(hand, *std::find_if(kSearchOrder.begin(), kSearchOrder.end(), suitsAtTop)).front();
}

int ComputerHit(const Hand& hand, SuitBelief& belief) {
  for (Suit s : kSearchOrder) {
    if (BeliefIn(belief, s) || !HoldsSuit(hand, s)) continue;
    // The player is about to pick this card up, so the suit is held again.
    BeliefIn(belief, s) = true;
    return CardsOfSuit(hand, s).front();
  }
  // max_element keeps the first of equal values.
  return *std::max_element(hand.begin(), hand.end(), [](int a, int b) { return ValueOf(a) < ValueOf(b); });
}

int ComputerAnswer(const Hand& hand, int ledCard, SuitBelief& belief, const Pick& pick) {
  std::vector<int> follow = CardsOfSuit(hand, SuitOf(ledCard));
  if (!follow.empty()) return RandomOf(follow, pick);
  return ComputerHit(hand, belief);
}

int ComputerMove(const CardGame& game, SuitBelief& belief, const Pick& pick) {
  const Hand& hand = game.hand(Seat::Computer);
  // Play refuses any other card on the first play, so no choice is made.
  if (game.firstPlay) return kAceOfSpades;
  if (game.ledCard) return ComputerAnswer(hand, *game.ledCard, belief, pick);
  return ComputerLead(hand, belief, pick);
}

void ObserveTrick(const PlayOutcome& outcome, SuitBelief& belief) {
  if (outcome.kind == PlayOutcome::Kind::TakeBack && outcome.taker == Seat::Computer)
    BeliefIn(belief, SuitOf(outcome.led)) = false;
}

}  // namespace game::cards
