// The placement slider on the real scene: knob and striker follow the finger between the ends, a press off
// the knob starts nothing, the touch area is off during a drag, nothing moves in flight, and the knob glides home.
#include "game/board/striker_mover.h"

#include "offline_match_fixture.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

struct SlideCase {
  const char* name;
  float fingerX;
  float expectedX;
};

class SlideTest : public OfflineMatchTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, KnobAndStrikerFollowTheFingerBetweenTheEnds) {
  WaitForBottomTurn();
  auto* mover = Named("strikerMoverDown")->GetComponent<StrikerMover>();
  GrabKnobAndDragTo(GetParam().fingerX);
  EXPECT_TRUE(mover->isDragging);
  Vec3 knob = mover->object()->Position();
  EXPECT_NEAR(knob.x, GetParam().expectedX, 1e-5);  // the finger went through screen pixels
  EXPECT_EQ(knob.y, mover->leftEnd->Position().y);
  EXPECT_EQ(Bottom()->Position(), (Vec3{knob.x, -OfflineStrikerAnimator::kBaseLineY, 0}));
  EXPECT_EQ(mover->lastMovement, Bottom()->Position());
}

INSTANTIATE_TEST_SUITE_P(Fingers, SlideTest,
                         ::testing::Values(SlideCase{"Inside", 0.7f, 0.7f}, SlideCase{"PastTheRightEnd", 2.6f, 1.556f},
                                           SlideCase{"PastTheLeftEnd", -2.6f, -1.556f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineMatchTest, PressOffTheKnobStartsNoDragEvenWhenTheFingerMovesOntoIt) {
  WaitForBottomTurn();
  Vec2 knob = Named("strikerMoverDown")->Position().xy();
  Press(knob + Vec2{0.8f, 0});
  Frames(1);
  Move(knob);
  Frames(1);
  Move(knob + Vec2{-0.5f, 0});
  Frames(2);
  EXPECT_FALSE(Named("strikerMoverDown")->GetComponent<StrikerMover>()->isDragging);
  EXPECT_EQ(Bottom()->Position().x, 0);
}

TEST_F(OfflineMatchTest, TouchAreaIsOffDuringADragAndBackOnRelease) {
  WaitForBottomTurn();
  auto* touch = Bottom()->GetChild(0)->GetComponent<engine::CircleCollider2D>();
  GrabKnobAndDragTo(0.5f);
  EXPECT_FALSE(touch->colliderEnabled());
  Release();
  Frames(1);
  EXPECT_TRUE(touch->colliderEnabled());
  EXPECT_FALSE(Named("strikerMoverDown")->GetComponent<StrikerMover>()->isDragging);
}

TEST_F(OfflineMatchTest, DraggingDuringAShotMovesNothingAndTheKnobGlidesHomeAfter) {
  WaitForBottomTurn();
  GrabKnobAndDragTo(1.0f);
  Release();
  Frames(1);
  Pull(Bottom(), {0, -1});
  Release();
  Frames(1);
  auto* mover = Named("strikerMoverDown")->GetComponent<StrikerMover>();
  Vec3 knobBefore = mover->object()->Position();
  GrabKnobAndDragTo(-1.0f);
  EXPECT_EQ(mover->object()->Position(), knobBefore);
  Release();

  // The glide moves the knob only, easing in, and stands it exactly on the middle once its second is up.
  mover->AnimateStrikerHandlerToCenter();
  Frames(15);
  float quarter = mover->object()->Position().x;
  EXPECT_LT(quarter, 0.5f * knobBefore.x);
  EXPECT_GT(quarter, 0);
  Frames(46);  // just past the glide's length
  EXPECT_EQ(mover->object()->Position(), mover->end);
  Frames(1);
  EXPECT_FALSE(mover->animateStriker.running);
}

}  // namespace
}  // namespace game
