/*
 * Turns the pointer into a drag of knob and striker. A press decides whether a drag begins, each
 * held frame moves both, and the release ends it. The press is handled first, so its own frame can
 * already drag.
 */
#include "game/board/help_striker_mover.h"

#include "engine/audio/audio_source.h"
#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/board/help_guide.h"

namespace game {

using engine::Input;
using engine::Vec3;

void HelpStrikerMover::Awake() {
  source = GetComponent<engine::AudioSource>();
  helpManager = HelpGuide::Of(runtime());
}

void HelpStrikerMover::Update() {
  if (Input::GetMouseButtonDown()) {
    engine::Vec2 at = engine::Camera::ScreenToWorld(Input::mousePosition());
    engine::Collider2D* hit = runtime().Service<engine::PhysicsWorld>().OverlapPoint(at);
    // A press that misses the knob clears the flag, so sliding onto the knob later starts no drag.
    isDragging = hit && hit->object()->name == object()->name;
  }
  if (Input::GetMouseButton() && isDragging) {
    if (helpManager) helpManager->HideDragHelp();
    Drag();
  }
  if (Input::GetMouseButtonUp()) {
    if (isDragging && helpManager) helpManager->ShowDragHelp();
    isDragging = false;
    if (source && source->isPlaying()) source->Stop();
  }
}

void HelpStrikerMover::Drag() {
  float x = engine::Camera::ScreenToWorld(Input::mousePosition()).x;
  // leftEnd is the lower bound: with ends at -1.5 and 1.5, a pointer at 2 gives 1.5.
  x = engine::Clamp(x, leftEnd->Position().x, rightEnd->Position().x);
  object()->SetPosition({x, leftEnd->Position().y, 0});
  Vec3 placed{x, strikerPosition->Position().y, 0};
  if (striker) striker->SetPosition(placed);
  // A finger held still does not restart a clip that has run out.
  if (source && !source->isPlaying() && !(placed == lastMovement)) source->Play();
  lastMovement = placed;
}

CARROM_PUBLISH(HelpStrikerMover, CARROM_FIELD(isDragging), CARROM_FIELD(lastMovement),
               CARROM_FIELD_AS(striker, engine::NameOf))

}  // namespace game
