#include "game/board/board_edge.h"

#include <nlohmann/json.hpp>

#include "engine/physics/collision.h"
#include "game/board/sound_setting.h"

namespace game {

void BoardEdge::Awake() { audioEnabled = SoundSettingOn(); }

void BoardEdge::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.rigidbody && audioEnabled && source) PlayImpact(*source, collision.relativeVelocity);
}

void BoardEdge::Publish(nlohmann::json& fields) const { fields["audioEnabled"] = audioEnabled; }

}  // namespace game
