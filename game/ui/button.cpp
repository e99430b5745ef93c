#include "game/ui/button.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/image.h"
#include "game/ui/text.h"

namespace game::ui {

engine::Button* Button(engine::Object* parent, const ButtonDef& def) {
  engine::Object* o = Panel(parent, {.name = def.name, .place = def.place, .sprite = def.sprite});
  // The icon and caption are laid out on the button's own height, which only a fixed-size place gives.
  const float height = def.place.size.y;
  if (!def.icon.empty()) {
    const float side = height * 0.6f;
    Image(o, {.name = def.name + " Icon",
              .place = Centred({height / 2, height / 2}, {side, side}),
              .sprite = def.icon,
              .preserveAspect = true});
  }
  if (!def.label.empty()) {
    // The caption keeps to one line between the icon (or the rounded end) and the other end, smaller if need be.
    const float left = def.icon.empty() ? height * 0.25f : height * 0.85f, right = height * 0.25f;
    Place place{.size = {-(left + right), 0}, .offset = {(left - right) / 2, 0}};
    Text(o, {.name = def.labelName.empty() ? def.name + " Label" : def.labelName,
             .place = place,
             .text = def.label,
             .size = def.labelSize,
             .bold = true,
             .wrap = false,
             .shrink = true});
  }
  auto* button = o->AddComponent<engine::Button>();
  button->interactable = def.interactable;
  if (def.onClick) button->AddListener(def.onClick);
  return button;
}

}  // namespace game::ui
