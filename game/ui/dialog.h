#pragma once
// A modal dialog of the UI kit: a shade over its parent (the dialog's object: show it to open the dialog)
// holding a panel box with an optional title, a message and a row of buttons along the bottom, evenly spread
// about the box's centre (narrower than buttonSize when the row would not fit); a button hidden before the dialog
// opens leaves the others centred. A click on a button closes the
// dialog, then runs that button's handler (which may open it again). The shade takes the pointer, so nothing
// under an open dialog can be clicked. Parts are named "<parts>Box", "<parts>Title" and "<parts>Message" (parts
// defaults to the dialog's name); each button is named by its own definition.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_names.h"
#include "engine/core/math.h"

namespace engine {
class Object;
}

namespace game::ui {

struct DialogButton {
  std::string name{};
  std::string label{};
  std::string_view sprite = assets::kButtonBlue;
  std::function<void()> onClick{};
  int labelSize = 44;
};

struct DialogDef {
  std::string name{};
  std::string parts{};
  std::string title{};  // no title when empty
  std::string message{};
  std::vector<DialogButton> buttons{};
  engine::Vec2 boxCentre{540, 960};  // pixels from the parent's top-left: a full-screen parent's centre
  engine::Vec2 boxSize{860, 520};
  engine::Vec2 buttonSize{320, 120};
  float buttonGap = 100;
  bool open = false;
  // The shade reaches the screen's edges beyond a canvas's layout (on screens taller or wider than it); the box
  // stays at boxCentre of the parent.
  bool wholeScreen = false;
};

engine::Object* Dialog(engine::Object* parent, const DialogDef& def);

}  // namespace game::ui
