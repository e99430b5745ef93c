/*
 * Copies the catalogue's picture name into the sprite; a missing manager or an empty name leaves
 * the sprite untouched.
 */
#include "game/board/striker_picture.h"

#include "engine/render/sprite_renderer.h"
#include "game/profile/level_manager.h"

namespace game {

void ShowStrikerPicture(engine::SpriteRenderer& sprite, int strikerIndex) {
  LevelManager* levels = LevelManager::getInstance();
  if (!levels) return;
  const std::string& picture = levels->StrikerSprite(strikerIndex);
  if (!picture.empty()) sprite.sprite = picture;
}

}  // namespace game
