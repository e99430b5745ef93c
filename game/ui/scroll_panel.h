#pragma once
// A panel that scrolls vertically over its content: the panel is the viewport (an engine::ScrollView, which
// clips to it), and its child "<name> Content" spans the panel's width with the height the caller gives it.
#include "engine/ui/scroll_view.h"
#include "game/ui/image.h"

namespace game::ui {

engine::ScrollView* ScrollPanel(engine::Object* parent, const PanelDef& def);

}  // namespace game::ui
