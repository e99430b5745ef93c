/*
 * Turns a pointer drag or a SlideTo() call into one common place for knob and striker. Both ways
 * ask the controller in charge first and meet in MoveTo(), which clamps, moves, notifies and plays
 * the sound. SetStriker() binds the striker beforehand; while none is bound, MoveTo() moves the
 * knob alone.
 */
#include "game/board/striker_mover.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_controller.h"
#include "game/board/striker_picture.h"

namespace game {

using engine::Input;
using engine::Vec3;

void StrikerMover::Awake() {
  Vec3 p = object()->Position();
  // The middle is x = 0 at the knob's own height, wherever along the slider the knob starts.
  end = {0, p.y, p.z};
  source = GetComponent<engine::AudioSource>();
}

// A null `bound` clears both colliders along with the striker; the knob's picture is updated
// either way.
void StrikerMover::SetStriker(engine::Object* bound, int strikerIndex) {
  striker = bound;
  engine::Object* touchArea = bound ? bound->GetChild(0) : nullptr;
  strikerCollider = touchArea ? touchArea->GetComponent<engine::CircleCollider2D>() : nullptr;
  scollider = bound ? bound->GetComponent<engine::CircleCollider2D>() : nullptr;
  if (auto* knob = GetComponent<engine::SpriteRenderer>()) ShowStrikerPicture(*knob, strikerIndex);
}

void StrikerMover::Update() {
  if (animateStriker.TimeUp()) animateStriker.running = false;
  if (animateStriker.running)
    object()->SetPosition(animateStriker.Step(object()->Position(), end, runtime().DeltaTime()));

  if (Input::GetMouseButtonDown() && touchable) {
    engine::Vec2 at = engine::Camera::ScreenToWorld(Input::mousePosition());
    engine::Collider2D* hit = runtime().Service<engine::PhysicsWorld>().OverlapPoint(at);
    isDragging = hit && hit->object()->name == object()->name;
    if (isDragging && strikerCollider) strikerCollider->SetColliderEnabled(false);
  }

  if (Input::GetMouseButton() && isDragging) {
    // Permission is asked in each frame of the drag, so the knob halts as soon as placing is
    // refused and follows the finger again if it is allowed while still held.
    BoardController* controller = BoardController::InChargeOf(runtime());
    if (controller && controller->MayPlaceStriker(scollider)) Drag();
  }

  // Runs whether or not a drag had begun, so that the touch area switched off by the press comes
  // back on.
  if (Input::GetMouseButtonUp() && striker) {
    isDragging = false;
    if (strikerCollider) strikerCollider->SetColliderEnabled(true);
    if (source && source->isPlaying()) source->Stop();
  }
}

bool StrikerMover::SlideTo(float x) {
  BoardController* controller = BoardController::InChargeOf(runtime());
  if (!controller || !controller->MayPlaceStriker(scollider)) return false;
  MoveTo(x);
  return true;
}

void StrikerMover::Drag() { MoveTo(engine::Camera::ScreenToWorld(Input::mousePosition()).x); }

void StrikerMover::MoveTo(float x) {
  // With the ends at -1.5 and 1.5, a finger at 2 gives 1.5.
  x = engine::Clamp(x, leftEnd->Position().x, rightEnd->Position().x);
  object()->SetPosition({x, leftEnd->Position().y, 0});
  Vec3 placed{x, strikerPosition->Position().y, 0};
  if (striker) {
    striker->SetPosition(placed);
    StrikerPlaced(placed);
  }
  // The sound starts on a real change of place; a finger held still starts none. `lastMovement`
  // must therefore be updated after this test.
  if (source && !source->isPlaying() && !(placed == lastMovement)) source->Play();
  lastMovement = placed;
}

CARROM_PUBLISH(StrikerMover, CARROM_FIELD(isDragging), CARROM_FIELD_AS(animateStriker, Glide::Running),
               engine::Field("animateStrikerDuration", [](const Self& m) { return m.animateStriker.elapsed; }),
               engine::Field("animateStrikerEndDuration", [](const Self& m) { return m.animateStriker.length; }),
               CARROM_FIELD(end), CARROM_FIELD(lastMovement), CARROM_FIELD_AS(striker, engine::NameOf))

}  // namespace game
