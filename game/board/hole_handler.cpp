/*
 * Turns a trigger contact into a capture. Contacts are first narrowed to the solid circle collider
 * of a piece or striker; Capture then stops and parks the object, and the controller in charge
 * hears of it last.
 */
#include "game/board/hole_handler.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_controller.h"
#include "game/board/puck_color.h"

namespace game {

void HoleHandler::Awake() {
  source = GetComponent<engine::AudioSource>();
  engine::Object* marker = object()->GetChild(1);
  // Read once, so captures go to where the centre stood at Awake.
  center = marker ? marker->Position() : object()->Position();
}

void HoleHandler::OnTriggerStay2D(engine::Collider2D* other) {
  engine::Object* o = other->object();
  bool striker = o->tag == "Player";
  if (!striker && o->tag != "Puck") return;
  // The object's own collider, not a child's (the striker's touch area reports here too).
  auto* collider = o->GetComponent<engine::CircleCollider2D>();
  // Capture makes this collider a trigger, so a further enter or stay report for the same object
  // ends here and it is not counted twice.
  if (!collider || collider != other || collider->isTrigger) return;
  PuckColor* color = o->GetComponent<PuckColor>();
  if (!striker && !color) return;
  Capture(o, collider);
  PuckColor::Color suit = striker ? PuckColor::STRIKER_COLOR : color->suit;
  if (BoardController* controller = BoardController::InChargeOf(runtime())) controller->Pocketed(o, suit);
}

void HoleHandler::Capture(engine::Object* captured, engine::Collider2D* collider) {
  ++captures_;
  if (source) source->Play();
  collider->SetTrigger(true);
  if (auto* sprite = captured->GetComponent<engine::SpriteRenderer>()) sprite->tint = delected;
  engine::Vec3& scale = captured->transform.localScale;
  // A scale of 0.45 becomes 0.40; the striker's watcher sets the full scale again.
  scale = {scale.x - 0.05f, scale.y - 0.05f, 0};
  if (auto* body = captured->GetComponent<engine::RigidBody2D>()) {
    body->SetVelocity({0, 0});
    // The freeze lasts until something lifts it; for the striker that is ResetStrikerColor.
    body->SetConstraints(engine::Constraints::FreezePosition);
  }
  captured->SetPosition(center);
  // The striker's watcher reads this disabled collider as the sign that the striker was pocketed.
  collider->SetColliderEnabled(false);
}

CARROM_PUBLISH(HoleHandler, CARROM_FIELD(center), engine::Field("captures", &HoleHandler::captures_))

}  // namespace game
