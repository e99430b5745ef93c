/*
 * Holds the card objects of the player's hand by card index and places, orders, tints and
 * hit-tests them. A card's place is never stored: it is worked out from the hand passed in and the
 * current selection. After the hand changes, the cards therefore stay where they are until Lay or
 * LayOne runs again. CardAt relies on the drawing order which those two set.
 */
#include "game/cards/hand_view.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/cards/card_mover.h"

namespace game {
namespace {

using cards::Hand;

constexpr int kHandOrder = 100;  // above the table, below the cards in flight

// Position from the bottom of the card's column.
int PositionInColumn(int card, const Hand& hand) {
  // Counts the lower card indexes of the same suit: with cards 0, 3 and 7 of one suit in the hand,
  // card 7 is at position 2.
  return static_cast<int>(std::count_if(hand.begin(), hand.end(),
                                        [card](int c) { return cards::SuitOf(c) == cards::SuitOf(card) && c < card; }));
}

}  // namespace

void HandView::Add(int card, engine::Object* object) { objects_[static_cast<size_t>(card)] = object->Ref(); }

engine::Object* HandView::Release(int card) {
  engine::Object* o = ObjectOf(card);
  // Emptying the slot makes Lay, Tint and CardAt skip the card from now on; the object itself
  // lives on with the caller.
  objects_[static_cast<size_t>(card)] = {};
  if (selected_ == card) selected_.reset();
  return o;
}

engine::Object* HandView::ObjectOf(int card) const { return objects_[static_cast<size_t>(card)].Get(); }

engine::Vec3 HandView::PlaceOf(int card, const Hand& hand) const {
  const cards::Suit suit = cards::SuitOf(card);
  engine::Object* column = columns[static_cast<size_t>(suit)];
  engine::Vec3 foot = column ? column->Position() : engine::Vec3{};
  float push = 0;
  if (selected_ == card) push = suit == cards::Suit::DIAMOND ? -kSelectedPush : kSelectedPush;
  return {foot.x + push, foot.y + kStep * static_cast<float>(PositionInColumn(card, hand)), 0};
}

void HandView::Lay(const Hand& hand, float seconds) {
  for (int card : hand) LayOne(card, hand, seconds);
}

void HandView::LayOne(int card, const Hand& hand, float seconds) {
  engine::Object* o = ObjectOf(card);
  if (!o) return;
  // The foot card gets the highest order, and each position above it gets one less, so a card
  // never covers the index of the one above.
  if (auto* sprite = o->GetComponent<engine::SpriteRenderer>())
    sprite->order = kHandOrder + cards::kSuitSize - PositionInColumn(card, hand);
  if (auto* mover = o->GetComponent<CardMover>()) mover->MoveTo(PlaceOf(card, hand), kCardScale, seconds);
}

void HandView::Select(std::optional<int> card, const Hand& hand) {
  std::optional<int> previous = selected_;
  selected_ = card;
  // `selected_` is already changed here, so PlaceOf sends the previous card back into line and
  // pushes the new one out. A released card has no object and is skipped.
  for (std::optional<int> moved : {previous, card}) {
    if (!moved || !ObjectOf(*moved)) continue;
    if (auto* mover = ObjectOf(*moved)->GetComponent<CardMover>())
      mover->MoveTo(PlaceOf(*moved, hand), kCardScale, 0.1f);
  }
}

engine::Vec2 HandView::TouchPointOf(int card, const Hand& hand) const {
  const engine::Vec3 at = PlaceOf(card, hand);
  if (PositionInColumn(card, hand) == 0) return at.xy();
  // The top edge is 1.75 * 0.8 / 2 = 0.7 above the centre and the visible strip is 0.35 high, so
  // the point lies 0.525 above the centre.
  const float top = at.y + kCardSize.y * kCardScale / 2;
  return {at.x, top - kStep / 2};
}

std::optional<int> HandView::CardAt(engine::Vec2 point, const Hand& hand) const {
  std::optional<int> best;
  int bestOrder = 0;
  for (int card : hand) {
    engine::Object* o = ObjectOf(card);
    if (!o) continue;
    // Uses the object's present position, not PlaceOf, so a card in mid-glide is hit where it is
    // drawn.
    const engine::Vec3 at = o->Position();
    const engine::Vec3 scale = o->LossyScale();
    const float halfW = kCardSize.x * scale.x / 2, halfH = kCardSize.y * scale.y / 2;
    if (point.x < at.x - halfW || point.x > at.x + halfW || point.y < at.y - halfH || point.y > at.y + halfH) continue;
    auto* sprite = o->GetComponent<engine::SpriteRenderer>();
    const int order = sprite ? sprite->order : 0;
    if (!best || order > bestOrder) {
      best = card;
      bestOrder = order;
    }
  }
  return best;
}

void HandView::Tint(std::optional<cards::Suit> playable, engine::Color enabled, engine::Color disabled) {
  for (int card = 0; card < cards::kDeckSize; ++card) {
    engine::Object* o = ObjectOf(card);
    if (!o) continue;
    if (auto* sprite = o->GetComponent<engine::SpriteRenderer>())
      sprite->tint = !playable || cards::SuitOf(card) == *playable ? enabled : disabled;
  }
}

}  // namespace game
