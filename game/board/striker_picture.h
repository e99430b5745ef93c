#pragma once
// Shows the striker picture of a striker index from LevelManager's catalogue (its index rule: an index past the
// list picks picture 0). Without a LevelManager, or with an empty catalogue, the sprite keeps its picture.
namespace engine {
class SpriteRenderer;
}

namespace game {

void ShowStrikerPicture(engine::SpriteRenderer& sprite, int strikerIndex);

}  // namespace game
