#pragma once
// The glides of a piece that the rules ask for, and its hit sound. AnimatePuck(end) brings a pocketed piece
// back onto the board (free body, board scale, untinted; it passes through others until the glide ends and
// its collider is solid and on again); AnimatePuckToScore(end) flies it to a score icon and destroys it on
// arrival; AnimateQueen(end) moves the queen to a queen slot, where it stays. A contact with another body plays
// the hit sound at min(|relative velocity| / 10, 1) when sound was on at creation.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/board/glide.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PuckAnimator : public engine::Component {
 public:
  CARROM_COMPONENT("PuckAnimator")

  static constexpr float kBoardScale = 0.45f;
  static constexpr float kScoreScale = 0.6f;

  engine::Vec3 end{};       // target of the return and the score glide
  engine::Vec3 queenend{};  // target of the queen glide, z 0
  engine::CircleCollider2D* collider2d = nullptr;
  engine::AudioSource* source = nullptr;
  engine::SpriteRenderer* spriterender = nullptr;
  bool audioEnabled = false;
  Glide animateStriker;  // the return glide
  Glide animatePuck;     // the score glide
  Glide animateQueenPuck;

  void AnimatePuck(engine::Vec3 target);
  void AnimatePuckToScore(engine::Vec3 target);
  void AnimateQueen(engine::Vec3 target);

  void Awake() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void Publish(nlohmann::json& fields) const override;
};

}  // namespace game
