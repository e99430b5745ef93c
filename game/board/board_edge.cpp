/*
 * Plays the rim's hit sound. The sound setting is read once, in Awake, so a later change does not
 * reach an existing wall.
 */
#include "game/board/board_edge.h"

#include "engine/core/published_fields.h"
#include "engine/physics/collision.h"
#include "game/board/sound_setting.h"

namespace game {

void BoardEdge::Awake() { audioEnabled = SoundSettingOn(); }

void BoardEdge::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.rigidbody && audioEnabled && source) PlayImpact(*source, collision.relativeVelocity);
}

CARROM_PUBLISH(BoardEdge, CARROM_FIELD(audioEnabled))

}  // namespace game
