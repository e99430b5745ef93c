/*
 * Turns an ImageDef into an element carrying an engine::Image, and builds a panel as such an image
 * whose RectTransform also gets an alpha.
 */
#include "game/ui/image.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace game::ui {

engine::Image* Image(engine::Object* parent, const ImageDef& def) {
  auto* image = Element(parent, def.name, def.place)->AddComponent<engine::Image>();
  image->sprite = std::string(def.sprite);
  image->color = def.color;
  image->preserveAspect = def.preserveAspect;
  // A fill of 0 still counts as a fill; without one the component keeps its own settings.
  if (def.fill) {
    image->filled = true;
    image->fillAmount = *def.fill;
  }
  return image;
}

engine::Object* Panel(engine::Object* parent, const PanelDef& def) {
  engine::Object* panel =
      Image(parent, {.name = def.name, .place = def.place, .sprite = def.sprite, .color = def.color})->object();
  // Element gave the object its RectTransform, so this lookup finds one.
  panel->GetComponent<engine::RectTransform>()->alpha = def.alpha;
  return panel;
}

}  // namespace game::ui
