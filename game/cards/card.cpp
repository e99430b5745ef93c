/*
 * Looks up the names and pictures of cards in tables ordered like `Suit`. The pictures use another
 * suit order, so CardSprite() converts the suit first, and CardName() builds on its result.
 */
#include "game/cards/card.h"

#include "assets/asset_names.h"

namespace game::cards {
namespace {

// The generated pictures list their suits as spades, hearts, diamonds, clubs.
constexpr std::array<std::size_t, kSuitCount> kPictureSuit = {0, 1, 3, 2};

}  // namespace

std::string_view SuitName(Suit suit) {
  static constexpr std::array<std::string_view, kSuitCount> names = {"Spade", "Heart", "Club", "Diamond"};
  return names[static_cast<int>(suit)];
}

std::string_view SuitSymbol(Suit suit) {
  static constexpr std::array<std::string_view, kSuitCount> symbols = {"♠", "♥", "♣", "♦"};
  return symbols[static_cast<int>(suit)];
}

std::string_view SuitEnumName(Suit suit) {
  static constexpr std::array<std::string_view, kSuitCount> names = {"SPADE", "HEART", "CLUB", "DIAMOND"};
  return names[static_cast<int>(suit)];
}

// Picture ranks count from 0 for the two. Index 51 is the two of diamonds: rank 2 - 2 = 0, picture
// suit 2.
std::string_view CardSprite(int index) {
  const Card c = CardOf(index);
  return assets::card(static_cast<std::size_t>(c.value - 2), kPictureSuit[static_cast<int>(c.suit)]);
}

std::string CardName(int index) {
  std::string_view sprite = CardSprite(index);
  // Cuts at the last dot; a name without one is kept whole.
  return std::string(sprite.substr(0, sprite.rfind('.')));
}

}  // namespace game::cards
