#pragma once
// The rules of the card game as data: a state and the moves on it, with no engine behind them, so whole games
// can be played headless. Randomness comes in through `Pick`, which the scene binds to the engine's one random
// source and tests bind to a seeded generator.
//
// A game: part of the deck is dealt between the two hands (Deal); the holder of the ace of spades leads it;
// then each trick is a lead and an answer (Play). The answer must follow the led suit when its player holds that
// suit. An answer that follows clears the trick out of play and the higher card's player leads next; an answer
// that cannot follow is a take-back: the leader picks up both cards and leads again. After every trick the game
// ends when a hand is empty, the player's hand being tested first. Every card is always in exactly one of the
// two hands, on the table, or out of play.
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "game/cards/card.h"

namespace game::cards {

// A uniform random integer in [0, n), n >= 1.
using Pick = std::function<int(int n)>;

enum class Seat : int { User = 0, Computer = 1 };
constexpr Seat Other(Seat s) { return s == Seat::User ? Seat::Computer : Seat::User; }

inline constexpr int kTotalCardsLow = 39;   // fewest cards dealt
inline constexpr int kTotalCardsHigh = 46;  // upper bound, excluded

using Hand = std::vector<int>;  // card indices, ascending

// Every card of the deck, ascending.
std::vector<int> WholeDeck();

struct CardGame {
  std::array<Hand, 2> hands;                 // by Seat
  std::vector<int> outOfPlay = WholeDeck();  // the cards not dealt (before a deal: all), then each cleared trick
  int totalCards = 0;                        // cards dealt, the ace of spades included when it had to be added
  std::optional<int> ledCard;                // the card on the table waiting for its answer
  Seat leader = Seat::User;                  // who led ledCard, or who leads next
  bool firstPlay = true;                     // nothing played yet: the ace of spades must lead
  std::optional<Seat> winner;

  Hand& hand(Seat s) { return hands[static_cast<int>(s)]; }
  const Hand& hand(Seat s) const { return hands[static_cast<int>(s)]; }
  // The seat whose move it is (the leader, or the other seat when a card is on the table); none once it is over.
  std::optional<Seat> ToPlay() const;
};

// The number of cards one game deals: kTotalCardsLow to kTotalCardsHigh - 1.
int DrawTotalCards(const Pick& pick);
// Deals `totalCards` random cards of the deck alternately, the player first; on a first launch the player is
// first given the ace of spades. When neither hand got the ace, it goes to a hand picked at random, which then
// holds one card more. The holder of the ace leads; the undealt cards are out of play.
CardGame Deal(bool firstLaunch, int totalCards, const Pick& pick);

bool Holds(const Hand& hand, int card);
bool HoldsSuit(const Hand& hand, Suit suit);
// The cards of one suit in a hand, ascending.
std::vector<int> CardsOfSuit(const Hand& hand, Suit suit);

enum class Refusal { None, GameOver, NotYourTurn, NotInHand, AceOfSpadesLeads, MustFollowSuit };

// Why `seat` may not play `card` now; Refusal::None when it may.
Refusal CheckPlay(const CardGame& game, Seat seat, int card);
// The cards of its hand that `seat` may play now, ascending.
std::vector<int> LegalCards(const CardGame& game, Seat seat);
// The suit `seat` is bound to follow now, if any: the led suit when it answers and holds that suit.
std::optional<Suit> SuitToFollow(const CardGame& game, Seat seat);

struct PlayOutcome {
  enum class Kind { Refused, Led, TrickWon, TakeBack };
  Kind kind = Kind::Refused;
  Refusal refusal = Refusal::None;
  Seat by = Seat::User;  // who played the card
  // TrickWon: who won it; TakeBack: who picked the cards up (the leader). Either way the seat that leads next.
  Seat taker = Seat::User;
  int led = -1, answer = -1;  // the trick's two cards once it is resolved
};

// Plays `card` for `seat` when CheckPlay allows it; a refused move leaves the game as it was.
PlayOutcome Play(CardGame& game, Seat seat, int card);

// Every card exactly once between the hands, the table and out of play, and both hands sorted.
bool CardsConserved(const CardGame& game);

}  // namespace game::cards
