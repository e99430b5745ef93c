// The swipe pagers driven by scripted drags: a flick or a swipe moves the focus one element, never past the ends,
// anything shorter settles back in a third of a second, the focused element grows (and the profile pages dim the
// others), a carousel takes only presses on itself and the profile pages presses anywhere, and a disabled pager
// ignores the pointer.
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

enum class Kind { Carousel2, Carousel, CreateProfile };

struct PagerCase {
  const char* label;
  Kind kind;
  std::vector<Drag> drags;
  int focused;
  bool interactive = true;
  float fromY = 960;  // where the drags run: the row spans 660 to 1260
};

const PagerCase kCases[] = {
    {"FlickLeftMovesOne", Kind::Carousel2, {{-300, 0.05}}, 1},
    {"SlowDragIsNoFlick", Kind::Carousel2, {{-300, 0.6}}, 0},
    {"RightOnTheFirstStaysThere", Kind::Carousel2, {{300, 0.05}}, 0},
    {"TwoFlicksMoveTwo", Kind::Carousel2, {{-300, 0.05}, {-300, 0.05}}, 2},
    {"LeftOnTheLastStaysThere", Kind::Carousel2, {{-300, 0.05}, {-300, 0.05}, {-300, 0.05}, {-300, 0.05}}, 3},
    {"FlickBackMovesBackOne", Kind::Carousel2, {{-300, 0.05}, {-300, 0.05}, {300, 0.05}}, 1},
    {"SwipeFollowingTheFingerMovesOne", Kind::Carousel, {{-300, 0.4}}, 1},
    {"OneLongDragMovesOnlyOne", Kind::Carousel, {{-900, 0.8}}, 1},
    {"ShortDragSettlesBack", Kind::Carousel, {{-20, 0.2}}, 0},
    {"DisabledIgnoresTheSwipe", Kind::Carousel, {{-300, 0.4}}, 0, false},
    {"OffTheRowACarouselIgnoresTheSwipe", Kind::Carousel, {{-300, 0.4}}, 0, true, 1600},
    {"ProfilePagesSwipeAnywhere", Kind::CreateProfile, {{-300, 0.4}}, 1, true, 1600},
    {"ProfilePagesMoveOnePerDrag", Kind::CreateProfile, {{-900, 0.8}, {-300, 0.4}}, 2},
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
    switch (GetParam().kind) {
      case Kind::Carousel2: pager = row->AddComponent<Carousel2>(); break;
      case Kind::Carousel: pager = row->AddComponent<Carousel>(); break;
      case Kind::CreateProfile: pager = row->AddComponent<CreateProfile>(); break;
    }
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

  engine::Runtime::Scope current{rt};  // the test reads the scene and the managers between frames
  engine::ScriptedInput* input = nullptr;
  SwipePager* pager = nullptr;
};

TEST_P(Pager, MovesTheFocusByOneElementPerSwipeAndSettlesOnIt) {
  for (const Drag& d : GetParam().drags) {
    const float y = GetParam().fromY;
    input->StartDrag({{540, y}, true}, {{540 + d.dx, y}, true}, rt.Time(), d.length);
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
  const bool dims = GetParam().kind == Kind::CreateProfile;
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(pager->Elements[i]->transform.localScale.x, i == focused ? pager->ScaleMax : 0.7f, 0.01f) << i;
    EXPECT_EQ(pager->Elements[i]->GetComponent<engine::RectTransform>()->alpha, i == focused || !dims ? 1 : 0.5f)
        << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Swipes, Pager, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace game
