/*
 * Builds a switch from an image, a ToggleSwitch and a button on one object. A click goes through
 * Flip to Set, which stores the state, swaps the sprite and then calls the listeners.
 */
#include "game/ui/toggle.h"

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/published_fields.h"
#include "engine/ui/button.h"
#include "game/ui/image.h"

namespace game::ui {

void ToggleSwitch::Set(bool on) {
  const bool changed = on != on_;
  on_ = on;
  // The sprite is set even when the state is unchanged: a switch that starts off needs its first
  // picture from Set(false), though on_ is already false.
  if (image) image->sprite = on_ ? onSprite : offSprite;
  if (!changed) return;
  // on_ is already updated here, so a listener that asks isOn() sees the new state.
  for (auto& listener : onValueChanged) listener(on_);
}

CARROM_PUBLISH(ToggleSwitch, engine::Field("isOn", &ToggleSwitch::on_))

ToggleSwitch* Toggle(engine::Object* parent, const ToggleDef& def) {
  engine::Image* picture = Image(parent, {.name = def.name, .place = def.place});
  engine::Object* o = picture->object();
  auto* toggle = o->AddComponent<ToggleSwitch>();
  toggle->onSprite = std::string(def.onSprite);
  toggle->offSprite = std::string(def.offSprite);
  toggle->image = picture;
  toggle->Set(def.isOn);  // before any listener: the first state is no change
  if (def.onValueChanged) toggle->onValueChanged.push_back(def.onValueChanged);
  o->AddComponent<engine::Button>()->AddListener([toggle] { toggle->Flip(); });
  return toggle;
}

}  // namespace game::ui
