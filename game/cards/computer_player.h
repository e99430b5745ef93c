#pragma once
// The computer's decisions in the card game, as pure functions of what it can see: its own hand (sorted by
// ascending index, so each suit is one stretch of it, highest card first), the card on the table, and its one
// piece of memory, whether it believes the player still holds each suit.
#include <array>

#include "game/cards/card_game.h"

namespace game::cards {

// By Suit: true while the player is believed to hold that suit. All true when a game starts.
using SuitBelief = std::array<bool, kSuitCount>;
inline constexpr SuitBelief kBelievesAll = {true, true, true, true};

// The lead: the suit with the strictly highest weight (its card count when the player is believed to hold it,
// else 0) gives a random card of it; four equal weights give a random spade, or when all are 0 a random card of
// the first suit held in the order spades, clubs, diamonds, hearts; a highest weight shared by two or three
// suits gives the first card of the first such suit in that order. The hand must not be empty.
int ComputerLead(const Hand& hand, const SuitBelief& belief, const Pick& pick);

// The card given to the player when the computer cannot follow: its first card of the first suit, in the order
// spades, clubs, diamonds, hearts, that it holds and the player is believed to lack (the belief in that suit
// then turns true); without such a suit, its highest-valued card, the first in hand order among equals.
int ComputerHit(const Hand& hand, SuitBelief& belief);

// The answer to a led card: a random card of the led suit when it holds that suit, else ComputerHit.
int ComputerAnswer(const Hand& hand, int ledCard, SuitBelief& belief, const Pick& pick);

// The computer's move in `game` when it is its turn: the ace of spades on the first play, else its lead or its
// answer. Updates the belief a hit changes.
int ComputerMove(const CardGame& game, SuitBelief& belief, const Pick& pick);

// What a resolved trick teaches: a player who failed to follow the computer's lead lacks the led suit.
void ObserveTrick(const PlayOutcome& outcome, SuitBelief& belief);

}  // namespace game::cards
