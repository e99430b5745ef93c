#include "game/ui/text.h"

#include "assets/asset_names.h"
#include "engine/core/object.h"

namespace game::ui {

engine::Text* Text(engine::Object* parent, const TextDef& def) {
  auto* t = Element(parent, def.name, def.place)->AddComponent<engine::Text>();
  t->text = def.text;
  t->fontSize = def.size;
  t->color = def.color;
  t->alignment = def.align;
  t->wrap = def.wrap;
  t->shrinkToFit = def.shrink;
  if (def.bold) t->font = std::string(assets::kFontBold);
  return t;
}

engine::Text* Caption(engine::Object* parent, const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                      const std::string& text, int fontSize, engine::Color color) {
  return Text(parent, {.name = name, .place = Centred(centre, size), .text = text, .size = fontSize,
                       .color = color, .bold = true});
}

}  // namespace game::ui
