#include "game/ui/scroll_panel.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace game::ui {

engine::ScrollView* ScrollPanel(engine::Object* parent, const PanelDef& def) {
  engine::Object* view = Panel(parent, def);
  auto* scroll = view->AddComponent<engine::ScrollView>();
  // The scroll view pins the content's top to its own; until it first runs the content is only anchored there.
  engine::Object* content = Element(view, def.name + " Content", {.anchorMin = {0, 0}, .anchorMax = {1, 0}});
  scroll->content = content->GetComponent<engine::RectTransform>();
  return scroll;
}

}  // namespace game::ui
