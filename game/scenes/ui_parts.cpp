/*
 * Shorthands that add a UI component to an object and fill in its fields. They return the new
 * component or child, so a caller can go on adjusting it.
 */
#include "game/scenes/ui_parts.h"

#include "assets/asset_names.h"
#include "engine/ui/rect_transform.h"

namespace game {

engine::Image* AddImage(engine::Object* o, std::string_view sprite, engine::Color color) {
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = std::string(sprite);
  image->color = color;
  return image;
}

engine::Text* AddText(engine::Object* o, std::string text, int size, engine::Color color,
                      engine::TextAnchor alignment, bool bold) {
  auto* t = o->AddComponent<engine::Text>();
  t->text = std::move(text);
  t->fontSize = size;
  t->color = color;
  t->alignment = alignment;
  // The font is set only for bold text; otherwise the component keeps its own default.
  if (bold) t->font = std::string(assets::kFontBold);
  return t;
}

engine::Object* FillParent(engine::Runtime& rt, const std::string& name, engine::Object* parent) {
  engine::Object* o = rt.CreateObject(name, parent);
  // Stretching ties the child to the parent's edges, so no size is needed.
  o->AddComponent<engine::RectTransform>()->Stretch();
  return o;
}

}  // namespace game
