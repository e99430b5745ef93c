#pragma once
// A button of the UI kit: a stretched sprite that takes clicks, with an optional icon at its left end (a square
// of 0.6 of its height, centred in the first height-wide part) and an optional bold caption over it, moved
// right of the icon when there is one. The caption's object is "<name> Label" unless labelName says otherwise.
// The button plays no sound; onClick runs on each click (more listeners may be added to the result).
#include <functional>
#include <string>
#include <string_view>

#include "assets/asset_names.h"
#include "engine/ui/button.h"
#include "game/ui/place.h"

namespace game::ui {

struct ButtonDef {
  std::string name{};
  Place place{};
  std::string_view sprite = assets::kButtonBlue;
  std::string_view icon{};
  std::string label{};
  std::string labelName{};
  int labelSize = 44;
  bool interactable = true;
  std::function<void()> onClick{};
};

engine::Button* Button(engine::Object* parent, const ButtonDef& def);

}  // namespace game::ui
