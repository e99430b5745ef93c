/*
 * Builds the text box as a panel whose object also carries the engine::InputField. Two text
 * children follow, and the field is given pointers to their components so that it can work with
 * them.
 */
#include "game/ui/input_field.h"

#include "assets/asset_names.h"
#include "engine/core/object.h"
#include "game/ui/image.h"
#include "game/ui/text.h"

namespace game::ui {

engine::InputField* InputField(engine::Object* parent, const InputFieldDef& def) {
  engine::Object* o =
      Panel(parent, {.name = def.name, .place = def.place, .sprite = assets::kWhite, .color = def.color});
  auto* field = o->AddComponent<engine::InputField>();
  field->characterLimit = def.characterLimit;
  field->numericOnly = def.numericOnly;
  // Calling an empty std::function throws, so a missing callback is left out of the listeners.
  if (def.onValueChanged) field->onValueChanged.push_back(def.onValueChanged);
  // Both texts use the same padded rect, so typed words and placeholder share one area.
  field->textComponent =
      Text(o, {.name = def.name + " Text", .place = Fill(def.padding), .size = def.textSize, .color = def.textColor});
  field->placeholder = Text(o, {.name = def.name + " Placeholder",
                                .place = Fill(def.padding),
                                .text = def.placeholder,
                                .size = def.placeholderSize,
                                .color = def.placeholderColor});
  return field;
}

}  // namespace game::ui
