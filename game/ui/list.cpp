/*
 * Builds a scrolling list and keeps its rows. List puts a ListView on the scroll panel's own
 * object and sets scroll, row and onSelect before passing the first texts to AddRow, which relies
 * on them. The row count gives a new row its index and position and sets the content's height.
 */
#include "game/ui/list.h"

#include <nlohmann/json.hpp>

#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/image.h"
#include "game/ui/scroll_panel.h"
#include "game/ui/text.h"

namespace game::ui {

engine::Object* ListView::AddRow(const std::string& text) {
  const int index = rows_++;
  const float slot = row.size.y + row.spacing;
  // Half the spacing goes above a row and half below: with the default style a slot is 90, so row
  // 2 starts at 5 + 180 = 185 and the content becomes 270 high.
  engine::Object* o = Panel(scroll->content->object(),
                            {.name = row.name + " " + std::to_string(index),
                             .place = Anchored({0.5f, 0}, row.size, {0, row.spacing / 2 + slot * index}),
                             .sprite = row.sprite});
  if (row.selectable) {
    o->AddComponent<engine::Button>()->AddListener([this, index] {
      // onSelect is read at the click, so replacing it also affects rows already made.
      if (onSelect) onSelect(index);
    });
  }
  Text(o, {.name = row.name + " Text", .text = text, .size = row.textSize, .color = row.textColor});
  scroll->content->size.y = slot * rows_;
  return o;
}

void ListView::ClearRows() {
  engine::Object* content = scroll->content->object();
  // Destruction waits for the end of the frame, so the indexes hold during the loop. This takes
  // all children of the content, whoever added them.
  for (size_t i = 0; i < content->ChildCount(); ++i) runtime().Destroy(content->GetChild(i));
  rows_ = 0;
  scroll->content->size.y = 0;
}

CARROM_PUBLISH(ListView, engine::Field("rows", &ListView::rows_))

ListView* List(engine::Object* parent, const ListDef& def) {
  engine::ScrollView* scroll = ScrollPanel(parent, {.name = def.name, .place = def.place, .sprite = def.sprite,
                                                    .color = def.color});
  auto* list = scroll->object()->AddComponent<ListView>();
  list->scroll = scroll;
  list->row = def.row;
  list->onSelect = def.onSelect;
  for (const std::string& text : def.rows) list->AddRow(text);
  return list;
}

}  // namespace game::ui
