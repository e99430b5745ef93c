#pragma once
// HandView: the player's hand on screen, one column per suit. A card at position k from the bottom of its
// column (the suit's highest card at k = 0) stands 0.35 * k above the column's foot; lower positions draw over
// higher ones, so each card above the foot shows the top strip with its corner index. The selected card is
// pushed sideways by 0.25 (to the left in the diamond column, to the right in the others). The view holds the
// card objects of the hand by card index; the rules' hand says which cards belong in it.
#include <array>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/render/color.h"
#include "game/cards/card_game.h"

namespace engine {
class Object;
}

namespace game {

class HandView {
 public:
  static constexpr float kStep = 0.35f;
  static constexpr float kSelectedPush = 0.25f;
  static constexpr float kCardScale = 0.8f;
  // A card picture's size at scale 1 in board units (250 x 350 pixels at 200 pixels a unit).
  static constexpr engine::Vec2 kCardSize{1.25f, 1.75f};

  // The columns' foot objects by suit, set by the scene.
  std::array<engine::Object*, cards::kSuitCount> columns{};

  // Takes a card object into the view (it is placed by the next Lay).
  void Add(int card, engine::Object* object);
  // Gives a card object up, e.g. when it is played; the selection goes with it.
  engine::Object* Release(int card);
  engine::Object* ObjectOf(int card) const;

  // Moves every card of `hand` to its place over `seconds` and sets the drawing order.
  void Lay(const cards::Hand& hand, float seconds);
  // The same for one card of `hand`.
  void LayOne(int card, const cards::Hand& hand, float seconds);
  void Select(std::optional<int> card, const cards::Hand& hand);
  std::optional<int> selected() const { return selected_; }

  // Where `card` of `hand` belongs, in board units.
  engine::Vec3 PlaceOf(int card, const cards::Hand& hand) const;
  // A board point that touches `card` and no other: the middle of its visible part.
  engine::Vec2 TouchPointOf(int card, const cards::Hand& hand) const;
  // The card of `hand` drawn topmost at a board point, if any.
  std::optional<int> CardAt(engine::Vec2 point, const cards::Hand& hand) const;
  // Tints the columns: only `playable` in enabled, the others in disabled; every column enabled without one.
  void Tint(std::optional<cards::Suit> playable, engine::Color enabled, engine::Color disabled);

 private:
  std::array<engine::ObjectRef, cards::kDeckSize> objects_{};
  std::optional<int> selected_;
};

}  // namespace game
