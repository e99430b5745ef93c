// The swipe pagers driven by scripted drags: a flick or a swipe moves the focus one element, never past the ends,
// anything shorter settles back in a third of a second, the focused element grows, and a disabled pager ignores
// the pointer.
#include "game/menu/swipe_pager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/harness/scripted_input.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/kit.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Drag {
  float dx;       // pixels, negative to the left
  double length;  // seconds
};

struct PagerCase {
  const char* label;
  bool followsFinger;  // Carousel; otherwise Carousel2
  std::vector<Drag> drags;
  int focused;
  bool interactive = true;
};

const PagerCase kCases[] = {
    {"FlickLeftMovesOne", false, {{-300, 0.05}}, 1},
    {"SlowDragIsNoFlick", false, {{-300, 0.6}}, 0},
    {"RightOnTheFirstStaysThere", false, {{300, 0.05}}, 0},
    {"TwoFlicksMoveTwo", false, {{-300, 0.05}, {-300, 0.05}}, 2},
    {"LeftOnTheLastStaysThere", false, {{-300, 0.05}, {-300, 0.05}, {-300, 0.05}, {-300, 0.05}}, 3},
    {"FlickBackMovesBackOne", false, {{-300, 0.05}, {-300, 0.05}, {300, 0.05}}, 1},
    {"SwipeFollowingTheFingerMovesOne", true, {{-300, 0.4}}, 1},
    {"OneLongDragMovesOnlyOne", true, {{-900, 0.8}}, 1},
    {"ShortDragSettlesBack", true, {{-20, 0.2}}, 0},
    {"DisabledIgnoresTheSwipe", true, {{-300, 0.4}}, 0, false},
};

class Pager : public ::testing::TestWithParam<PagerCase> {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    auto source = std::make_unique<engine::ScriptedInput>();
    input = source.get();
    rt.Service<engine::Input>().SetSource(std::move(source));
    engine::Object* canvas = ui::Canvas(rt, "Canvas");
    engine::Object* row = ui::Image(canvas, {.name = "Row", .place = ui::Centred({540, 960}, {1080, 600}),
                                             .color = engine::Color::Clear()})
                              ->object();
    if (GetParam().followsFinger)
      pager = row->AddComponent<Carousel>();
    else
      pager = row->AddComponent<Carousel2>();
    for (int i = 0; i < 4; ++i)
      pager->Elements.push_back(ui::Panel(row, {.name = "Page" + std::to_string(i),
                                                .place = ui::Anchored({0.5f, 0.5f}, {400, 500})}));
    pager->UserInteractionEnabled = GetParam().interactive;
    rt.Flush();
    Run(0.1);
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) rt.Tick(kFrame);
  }
  float OffsetOf(int page) {
    return pager->Elements[page]->GetComponent<engine::RectTransform>()->offset.x;
  }

  engine::Runtime rt;
  engine::ScriptedInput* input = nullptr;
  SwipePager* pager = nullptr;
};

TEST_P(Pager, MovesTheFocusByOneElementPerSwipeAndSettlesOnIt) {
  for (const Drag& d : GetParam().drags) {
    input->StartDrag({{540, 960}, true}, {{540 + d.dx, 960}, true}, rt.Time(), d.length);
    Run(d.length + 0.5);
  }
  const int focused = GetParam().focused;
  EXPECT_EQ(pager->Focused(), focused);
  // Settled: the focused page sits where the first one was placed, one page and a gap apart from its neighbours.
  EXPECT_FLOAT_EQ(OffsetOf(focused), 0);
  if (focused + 1 < 4) {
    EXPECT_FLOAT_EQ(OffsetOf(focused + 1), 430);
  }
  Run(1.5);
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(pager->Elements[i]->transform.localScale.x, i == focused ? 1.0f : 0.7f, 0.01f) << i;
}

INSTANTIATE_TEST_SUITE_P(Swipes, Pager, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace game
