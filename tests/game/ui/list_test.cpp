#include "game/ui/list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game::ui {
namespace {

using engine::UiRect;

// A 400-pixel list at y 200 with rows of 80 in slots of 100: four slots show at once.
class ListTest : public engine::UiFixture {
 protected:
  ListView* Make(int rows, bool selectable = false) {
    ListDef def{.name = "Leaderboard",
                .place = Centred({540, 400}, {900, 400}),
                .row = {.name = "Rank", .size = {860, 80}, .spacing = 20, .selectable = selectable},
                .onSelect = [this](int i) { selected_.push_back(i); }};
    for (int i = 0; i < rows; ++i) def.rows.push_back("Player " + std::to_string(i));
    ListView* list = List(Canvas(rt_, "Canvas"), def);
    rt_.Flush();
    return list;
  }
  UiRect RowRect(ListView* list, int i) {
    return list->scroll->content->object()->GetChild(static_cast<size_t>(i))->GetComponent<engine::RectTransform>()
        ->Rect();
  }
  std::vector<int> selected_;
};

TEST_F(ListTest, RowsStandInTheOrderAddedWithTheirTexts) {
  ListView* list = Make(3);
  engine::Object* late = list->AddRow("Latecomer");
  rt_.Tick(kFrame);
  ASSERT_EQ(list->RowCount(), 4);
  for (int i = 0; i < 4; ++i) {
    engine::Object* row = list->scroll->content->object()->GetChild(static_cast<size_t>(i));
    EXPECT_EQ(row->name, "Rank " + std::to_string(i));
    EXPECT_NEAR(RowRect(list, i).y, 200 + 10 + 100.0f * i, 1e-3f);  // centred in its slot
    EXPECT_NEAR(RowRect(list, i).Centre().x, 540, 1e-3f);
    EXPECT_EQ(row->FindChild("Rank Text")->GetComponent<engine::Text>()->text,
              i < 3 ? "Player " + std::to_string(i) : "Latecomer");
  }
  EXPECT_EQ(late, list->scroll->content->object()->GetChild(3));
  EXPECT_EQ(list->scroll->ScrollRange(), 0);  // four slots fill the list exactly
}

TEST_F(ListTest, ADragScrollsTheRowsAndAClickSelectsTheRowUnderThePointer) {
  ListView* list = Make(10, true);
  EXPECT_NEAR(list->scroll->ScrollRange(), 600, 1e-3f);
  // Up by 250 pixels: the content's top is at -50, so row 2 (210..290 in it) is at 160..240, clipped at 200, and
  // row 3 at 260..340.
  Press({540, 550});
  Move({540, 450});
  Move({540, 300});
  Release({540, 300});
  EXPECT_NEAR(list->scroll->verticalNormalizedPosition, 1 - 250.0f / 600, 1e-4f);
  EXPECT_NEAR(RowRect(list, 2).y, 200 + 210 - 250, 1e-3f);
  EXPECT_TRUE(selected_.empty());  // a drag is no click

  Press({540, 300});
  Release({540, 300});
  Press({540, 220});
  Release({540, 220});
  EXPECT_EQ(selected_, (std::vector<int>{3, 2}));
  list->AddRow("Player 10");
  rt_.Tick(kFrame);
  EXPECT_NEAR(list->scroll->ScrollRange(), 700, 1e-3f);
}

TEST_F(ListTest, RowsThatAreNotSelectableTakeNoClicks) {
  ListView* list = Make(2);
  Press(RowRect(list, 0).Centre());
  Release(RowRect(list, 0).Centre());
  EXPECT_TRUE(selected_.empty());
}

}  // namespace
}  // namespace game::ui
