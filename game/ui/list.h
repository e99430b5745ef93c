#pragma once
// A vertical list of the UI kit (leaderboards, chat): a scrolling panel whose rows sit one under the other in the
// order they were added, each centred in a slot of its height plus `spacing`. A row is a sprite with a text
// over it, "<rowName> <index>" holding "<rowName> Text"; callers may add more to the row that AddRow returns.
// Selectable rows are buttons, and a click on one tells onSelect its index.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_names.h"
#include "engine/core/component.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/palette.h"
#include "game/ui/place.h"

namespace game::ui {

struct RowStyle {
  std::string name = "Row";
  engine::Vec2 size{860, 80};
  float spacing = 10;
  std::string sprite = std::string(assets::kButtonGrey);
  int textSize = 36;
  engine::Color textColor = kInk;
  bool selectable = false;
};

class ListView : public engine::Component {
 public:
  CARROM_COMPONENT("ListView")

  engine::ScrollView* scroll = nullptr;  // its content holds the rows
  RowStyle row{};
  std::function<void(int)> onSelect;

  // Adds a row showing `text` under the last one and grows the content to hold it.
  engine::Object* AddRow(const std::string& text);
  int RowCount() const { return rows_; }
  // Destroys every row (at the end of the frame) and shrinks the content to nothing.
  void ClearRows();

  void Publish(nlohmann::json& fields) const override;

 private:
  int rows_ = 0;
};

struct ListDef {
  std::string name{};
  Place place{};
  std::string_view sprite = assets::kWhite;
  engine::Color color = engine::Color::White();
  RowStyle row{};
  std::vector<std::string> rows{};  // the texts of the first rows
  std::function<void(int)> onSelect{};
};

ListView* List(engine::Object* parent, const ListDef& def);

}  // namespace game::ui
