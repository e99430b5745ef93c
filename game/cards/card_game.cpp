#include "game/cards/card_game.h"

#include <algorithm>

namespace game::cards {
namespace {

void Insert(Hand& hand, int card) { hand.insert(std::lower_bound(hand.begin(), hand.end(), card), card); }

// The card must be in the hand, since erasing at end() is undefined; Play has CheckPlay confirm it
// first.
void Remove(Hand& hand, int card) { hand.erase(std::find(hand.begin(), hand.end(), card)); }

// When two last cards of one suit meet, both hands are empty here and the user wins, whoever took
// the trick.
void TestForWinner(CardGame& game) {
  if (game.hand(Seat::User).empty())
    game.winner = Seat::User;
  else if (game.hand(Seat::Computer).empty())
    game.winner = Seat::Computer;
}

}  // namespace

std::vector<int> WholeDeck() {
  std::vector<int> deck(kDeckSize);
  for (int c = 0; c < kDeckSize; ++c) deck[static_cast<size_t>(c)] = c;
  return deck;
}

std::optional<Seat> CardGame::ToPlay() const {
  if (winner) return std::nullopt;
  return ledCard ? Other(leader) : leader;
}

// With limits 39 and 46, pick(7) gives 0 to 6, so the result is 39 to 45.
int DrawTotalCards(const Pick& pick) { return kTotalCardsLow + pick(kTotalCardsHigh - kTotalCardsLow); }

CardGame Deal(bool firstLaunch, int totalCards, const Pick& pick) {
  CardGame game;
  std::array<bool, kDeckSize> dealt{};
  Seat receiver = Seat::User;
  auto give = [&](int card) {
    game.hand(receiver).push_back(card);
    dealt[static_cast<size_t>(card)] = true;
    receiver = Other(receiver);
  };
  if (firstLaunch) give(kAceOfSpades);
  // An ace already given counts as one of totalCards. With 39 cards the user, served first, gets
  // 20 and the computer 19. totalCards must not exceed kDeckSize, or the redraw would find no
  // undealt card and never end.
  for (int n = firstLaunch ? 1 : 0; n < totalCards; ++n) {
    int card = pick(kDeckSize);
    while (dealt[static_cast<size_t>(card)]) card = pick(kDeckSize);
    give(card);
  }
  if (!dealt[kAceOfSpades]) {
    receiver = pick(2) == 0 ? Seat::User : Seat::Computer;
    give(kAceOfSpades);
  }
  for (Hand& h : game.hands) std::sort(h.begin(), h.end());
  // A new CardGame starts with the whole deck out of play, so the list is emptied before the
  // undealt cards go in.
  game.outOfPlay.clear();
  for (int card = 0; card < kDeckSize; ++card)
    if (!dealt[static_cast<size_t>(card)]) game.outOfPlay.push_back(card);
  // Counted from what is left over, so an added ace turns 39 into 40.
  game.totalCards = kDeckSize - static_cast<int>(game.outOfPlay.size());
  game.leader = Holds(game.hand(Seat::User), kAceOfSpades) ? Seat::User : Seat::Computer;
  return game;
}

bool Holds(const Hand& hand, int card) { return std::binary_search(hand.begin(), hand.end(), card); }

bool HoldsSuit(const Hand& hand, Suit suit) {
  return std::any_of(hand.begin(), hand.end(), [suit](int c) { return SuitOf(c) == suit; });
}

std::vector<int> CardsOfSuit(const Hand& hand, Suit suit) {
  std::vector<int> out;
  std::copy_if(hand.begin(), hand.end(), std::back_inserter(out), [suit](int c) { return SuitOf(c) == suit; });
  return out;
}

std::optional<Suit> SuitToFollow(const CardGame& game, Seat seat) {
  if (!game.ledCard || game.leader == seat) return std::nullopt;
  const Suit led = SuitOf(*game.ledCard);
  if (!HoldsSuit(game.hand(seat), led)) return std::nullopt;
  return led;
}

Refusal CheckPlay(const CardGame& game, Seat seat, int card) {
  // Tested first because ToPlay gives no seat once there is a winner, which would otherwise read
  // as NotYourTurn.
  if (game.winner) return Refusal::GameOver;
  if (game.ToPlay() != seat) return Refusal::NotYourTurn;
  if (!Holds(game.hand(seat), card)) return Refusal::NotInHand;
  // A departure: the first card of the game is the ace of spades itself, where the first play was open to any ace.
  // Its holder leads the first trick (the deal and the ace hint say so); another ace would start it instead.
  if (game.firstPlay && card != kAceOfSpades) return Refusal::AceOfSpadesLeads;
  if (auto suit = SuitToFollow(game, seat); suit && SuitOf(card) != *suit) return Refusal::MustFollowSuit;
  return Refusal::None;
}

std::vector<int> LegalCards(const CardGame& game, Seat seat) {
  std::vector<int> out;
  for (int c : game.hand(seat))
    if (CheckPlay(game, seat, c) == Refusal::None) out.push_back(c);
  return out;
}

PlayOutcome Play(CardGame& game, Seat seat, int card) {
  PlayOutcome out;
  out.by = seat;
  out.refusal = CheckPlay(game, seat, card);
  if (out.refusal != Refusal::None) return out;
  Remove(game.hand(seat), card);
  game.firstPlay = false;
  // A lead returns before TestForWinner: a hand emptied by its last card may still get it back in
  // a take-back.
  if (!game.ledCard) {
    game.ledCard = card;
    game.leader = seat;
    out.kind = PlayOutcome::Kind::Led;
    return out;
  }
  out.led = *game.ledCard;
  out.answer = card;
  game.ledCard.reset();
  if (SuitOf(card) == SuitOf(out.led)) {
    out.kind = PlayOutcome::Kind::TrickWon;
    // The suits match here, so value alone decides: 12 answering 9 takes the trick, 9 answering 12
    // leaves it to the leader.
    out.taker = ValueOf(card) > ValueOf(out.led) ? seat : game.leader;
    game.outOfPlay.push_back(out.led);
    game.outOfPlay.push_back(card);
  } else {
    out.kind = PlayOutcome::Kind::TakeBack;
    out.taker = game.leader;
    Insert(game.hand(game.leader), out.led);
    Insert(game.hand(game.leader), card);
  }
  game.leader = out.taker;
  TestForWinner(game);
  return out;
}

bool CardsConserved(const CardGame& game) {
  std::array<int, kDeckSize> seen{};
  auto count = [&](int card) {
    // An index outside the deck is left out of seen but still enters total, so it cannot pass the
    // final check.
    if (card >= 0 && card < kDeckSize) ++seen[static_cast<size_t>(card)];
  };
  size_t total = game.outOfPlay.size() + (game.ledCard ? 1 : 0);
  for (const Hand& h : game.hands) {
    if (!std::is_sorted(h.begin(), h.end())) return false;
    total += h.size();
    for (int c : h) count(c);
  }
  for (int c : game.outOfPlay) count(c);
  if (game.ledCard) count(*game.ledCard);
  return total == kDeckSize && std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; });
}

}  // namespace game::cards
