#pragma once
// A one-line text box of the UI kit: a plain light field holding an engine::InputField, its typed text
// ("<name> Text") and the placeholder shown while it is empty ("<name> Placeholder"), both inset by `padding`.
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/input_field.h"
#include "game/ui/palette.h"
#include "game/ui/place.h"

namespace game::ui {

struct InputFieldDef {
  std::string name{};
  Place place{};
  engine::Color color = engine::Color::Hex(0xfffaf0ff);
  float padding = 16;
  int textSize = 52;
  engine::Color textColor = kInk;
  std::string placeholder{};
  int placeholderSize = 44;
  engine::Color placeholderColor = engine::Color::Hex(0x2b1d1266);  // the ink, faded
  int characterLimit = 0;  // 0: no limit
  bool numericOnly = false;
  std::function<void(const std::string&)> onValueChanged{};
};

engine::InputField* InputField(engine::Object* parent, const InputFieldDef& def);

}  // namespace game::ui
