#include "game/board/puck_animator.h"

#include "engine/audio/audio_source.h"
#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/sound_setting.h"
#include "game/profile/audio_manager.h"

namespace game {

void PuckAnimator::Awake() {
  collider2d = GetComponent<engine::CircleCollider2D>();
  source = GetComponent<engine::AudioSource>();
  spriterender = GetComponent<engine::SpriteRenderer>();
  audioEnabled = SoundSettingOn();
}

// Only the body, scale and tint are reset here. The collider is left as the caller set it until
// Update() ends the glide; PuckMovement switches it off before calling.
void PuckAnimator::AnimatePuck(engine::Vec3 target) {
  if (AudioManager* sounds = AudioManager::getInstance()) sounds->PlaySound(AudioManager::PLAY_STRIKER_DRAG);
  if (auto* body = GetComponent<engine::RigidBody2D>()) body->SetConstraints(engine::Constraints::None);
  object()->transform.localScale = {kBoardScale, kBoardScale, kBoardScale};
  if (spriterender) spriterender->tint = engine::Color::White();
  end = target;
  animateStriker.Start();
}

void PuckAnimator::AnimatePuckToScore(engine::Vec3 target) {
  object()->transform.localScale = {kScoreScale, kScoreScale, kScoreScale};
  if (spriterender) spriterender->tint = engine::Color::White();
  end = target;
  animatePuck.Start();
}

// z is forced to 0 whatever the caller passes, while the other two glides keep the target's z.
void PuckAnimator::AnimateQueen(engine::Vec3 target) {
  queenend = {target.x, target.y, 0};
  animateQueenPuck.Start();
}

void PuckAnimator::Update() {
  // Ends are handled before the steps, so a finished glide is not stepped again in this frame.
  if (animateStriker.TimeUp()) {
    collider2d->SetTrigger(false);
    collider2d->SetColliderEnabled(true);
    // Moved by its transform, the body may still sleep; awake, it pushes off whatever it landed on.
    if (auto* body = GetComponent<engine::RigidBody2D>()) body->WakeUp();
    animateStriker.running = false;
  }
  if (animatePuck.TimeUp()) {
    animatePuck.running = false;
    runtime().Destroy(object());
    // The object is on its way out, so no other glide may move it after this.
    return;
  }
  if (animateQueenPuck.TimeUp()) animateQueenPuck.running = false;

  float dt = runtime().DeltaTime();
  auto step = [&](Glide& glide, engine::Vec3 target) {
    if (glide.running) object()->SetPosition(glide.Step(object()->Position(), target, dt));
  };
  step(animateStriker, end);
  step(animatePuck, end);
  step(animateQueenPuck, queenend);
}

void PuckAnimator::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.rigidbody || !source || !audioEnabled) return;
  // Both pieces of a contact hear it: the one made first sounds it, so each contact plays once.
  const PuckAnimator* other = collision.object ? collision.object->GetComponent<PuckAnimator>() : nullptr;
  if (other && other->source && other->audioEnabled && other->object()->Id() < object()->Id()) return;
  PlayImpact(*source, collision.relativeVelocity);
}

CARROM_PUBLISH(PuckAnimator, CARROM_FIELD_AS(animateStriker, Glide::Running),
               CARROM_FIELD_AS(animatePuck, Glide::Running), CARROM_FIELD_AS(animateQueenPuck, Glide::Running),
               CARROM_FIELD(audioEnabled))

}  // namespace game
