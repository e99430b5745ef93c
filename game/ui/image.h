#pragma once
// Picture elements of the UI kit. An image shows a sprite (an asset by name) or, with no sprite, a plain
// rectangle of its colour; a panel is an element with such a background, stretched over its rect, to hold other
// elements. Sprite names are read during the call.
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/image.h"
#include "game/ui/place.h"

namespace game::ui {

struct ImageDef {
  std::string name{};
  Place place{};
  std::string_view sprite{};
  engine::Color color = engine::Color::White();
  bool preserveAspect = false;  // fit the sprite inside the rect, keeping its proportions
  std::optional<float> fill{};    // shows only this radial part (0..1), from the top, clockwise
};

engine::Image* Image(engine::Object* parent, const ImageDef& def);

struct PanelDef {
  std::string name{};
  Place place{};
  std::string_view sprite{};
  engine::Color color = engine::Color::White();
  float alpha = 1;  // of the whole panel with everything in it
};

engine::Object* Panel(engine::Object* parent, const PanelDef& def);

}  // namespace game::ui
