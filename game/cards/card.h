#pragma once
// The cards of the card game, named by their index in the 52-card deck. Each suit holds one unbroken run of 13
// indices in the order of `Suit`, highest first: index 0 is the ace of spades, 12 the two of spades, 13 the ace
// of hearts, and so on. So `index mod 13` is a card's depth in its suit (0 for the ace), a hand sorted by index
// groups its suits with each suit's highest card first, and the first card of a suit is its highest.
#include <array>
#include <string>
#include <string_view>

namespace game::cards {

enum class Suit : int { SPADE = 0, HEART = 1, CLUB = 2, DIAMOND = 3 };

inline constexpr int kDeckSize = 52;
inline constexpr int kSuitSize = 13;
inline constexpr int kSuitCount = 4;
inline constexpr int kAceOfSpades = 0;
inline constexpr int kAceValue = 14;
inline constexpr std::array<Suit, kSuitCount> kSuits = {Suit::SPADE, Suit::HEART, Suit::CLUB, Suit::DIAMOND};

struct Card {
  Suit suit;
  int value;  // 2 to 14, the ace being 14; higher beats lower within a suit
};

constexpr Card CardOf(int index) { return {static_cast<Suit>(index / kSuitSize), kAceValue - index % kSuitSize}; }
constexpr Suit SuitOf(int index) { return CardOf(index).suit; }
constexpr int ValueOf(int index) { return CardOf(index).value; }
constexpr int DepthOf(int index) { return index % kSuitSize; }
constexpr int IndexOf(Suit suit, int value) { return static_cast<int>(suit) * kSuitSize + kAceValue - value; }

// "Spade", "Heart", "Club", "Diamond".
std::string_view SuitName(Suit suit);
// "♠", "♥", "♣", "♦".
std::string_view SuitSymbol(Suit suit);
// The enumerator's name, "SPADE" ... "DIAMOND", as the report shows it.
std::string_view SuitEnumName(Suit suit);
// The generated picture of a card, e.g. "card_a_spades.png".
std::string_view CardSprite(int index);
// The picture's name without its extension ("card_a_spades"): the name of the card's scene object.
std::string CardName(int index);

}  // namespace game::cards
