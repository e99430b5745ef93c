#pragma once
// A text element of the UI kit: an object under `parent` holding one engine::Text (markup and wrapping as that
// class describes). By default it fills its parent, white, 40 pixels, centred, in the regular font.
#include <string>

#include "engine/ui/text.h"
#include "game/ui/palette.h"
#include "game/ui/place.h"

namespace game::ui {

struct TextDef {
  std::string name{};
  Place place{};
  std::string text{};
  int size = 40;
  engine::Color color = engine::Color::White();
  engine::TextAnchor align = engine::TextAnchor::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  bool shrink = false;  // drawn smaller when it would not fit its rect
};

engine::Text* Text(engine::Object* parent, const TextDef& def);
// The panels' usual words: bold, in the caption colour, in a box of `size` centred on `centre`.
engine::Text* Caption(engine::Object* parent, const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                      const std::string& text, int fontSize, engine::Color color = kCaption);

}  // namespace game::ui
