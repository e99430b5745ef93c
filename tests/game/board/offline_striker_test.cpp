// The aim and shot on the real scene: launch velocity, the short-pull dead zone, the cap, the dot count, the
// rest snap and the blocking rule.
#include "game/board/offline_striker.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "offline_match_fixture.h"

namespace game {
namespace {

using engine::Vec2;

struct PullCase {
  const char* name;
  Vec2 pull;          // finger offset from the striker's centre
  Vec2 launch;        // expected velocity / shooting power
  float indicator;    // expected indicator scale
};

class AimTest : public OfflineMatchTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(AimTest, ReleaseLaunchesWithThePullTimesThePower) {
  const PullCase& c = GetParam();
  WaitForBottomTurn();
  OfflineStriker* aim = AimOf(Bottom());
  Pull(Bottom(), c.pull);
  EXPECT_TRUE(aim->AimShown());
  EXPECT_TRUE(aim->arrow->activeSelf());
  EXPECT_NEAR(aim->arrow->transform.localScale.x, c.indicator, 1e-4);
  Vec2 force = aim->shotForce;
  EXPECT_NEAR(force.x, c.launch.x * aim->shootingPowerX, 1e-3);
  EXPECT_NEAR(force.y, c.launch.y * aim->shootingPowerY, 1e-3);

  Release();
  Frames(1);
  // Exactly the computed force: the release sets it after this frame's physics.
  EXPECT_EQ(BodyOf(Bottom())->velocity(), force);
  EXPECT_FALSE(ColliderOf(Bottom())->isTrigger);
  EXPECT_FALSE(manager->isPlayerTurn);
  EXPECT_TRUE(manager->clock.timesUp);
  EXPECT_TRUE(Bottom()->GetComponent<OfflineStrikerAnimator>()->isMoving);
  EXPECT_FALSE(aim->AimShown());
  EXPECT_FALSE(aim->arrow->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Pulls, AimTest,
    ::testing::Values(PullCase{"StraightDownByOne", {0, -1}, {0, 1}, 5},
                      PullCase{"JustOverTheDeadZone", {0.3f, -0.3f}, {-0.3f, 0.3f}, 4 * std::sqrt(0.18f) + 1},
                      // Longer than 1.5: launched as a pull of 1.5 in the same direction, indicator capped at 7.
                      PullCase{"BeyondTheCap", {1.8f, -2.4f}, {-0.9f, 1.2f}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineMatchTest, PullOfAtMostPointFourShowsAndShootsNothing) {
  WaitForBottomTurn();
  OfflineStriker* aim = AimOf(Bottom());
  Pull(Bottom(), {0, -0.39f});
  EXPECT_TRUE(aim->ballIsClicked2);
  EXPECT_FALSE(aim->AimShown());
  EXPECT_FALSE(aim->arrow->activeSelf());
  Release();
  Frames(2);
  EXPECT_EQ(BodyOf(Bottom())->velocity(), (Vec2{0, 0}));
  EXPECT_TRUE(manager->isPlayerTurn);
  EXPECT_FALSE(manager->clock.timesUp);
}

TEST_F(OfflineMatchTest, PressOffTheStrikerStartsNoPull) {
  WaitForBottomTurn();
  Vec2 home = Bottom()->Position().xy();
  Press(home + Vec2{0.5f, 0});
  Frames(1);
  Move(home + Vec2{0.5f, -1});
  Frames(2);
  EXPECT_FALSE(AimOf(Bottom())->ballIsClicked2);
  EXPECT_FALSE(AimOf(Bottom())->AimShown());
}

TEST_F(OfflineMatchTest, DotsMarkTheFlightAtTheLaunchVelocity) {
  WaitForBottomTurn();
  OfflineStriker* aim = AimOf(Bottom());
  aim->numberOfDots = 50;
  Pull(Bottom(), {0.2f, -1});
  EXPECT_EQ(aim->numberOfDots, StrikerAim::kMaxDots);
  ASSERT_EQ(aim->dots.size(), 20u);  // the template fills as many as it uses
  const float t = engine::Runtime::kFixedDeltaTime;
  for (size_t i = 0; i < aim->dots.size(); ++i) {
    float k = aim->dotSeparation * i + aim->dotShift;
    EXPECT_NEAR(aim->dots[i]->Position().x, aim->ballPos.x + aim->shotForce.x * t * k, 1e-4);
    EXPECT_NEAR(aim->dots[i]->Position().y, aim->ballPos.y + aim->shotForce.y * t * k, 1e-4);
  }
}

TEST_F(OfflineMatchTest, SlowStrikerIsStoppedDeadAndFastOneHidesTheAim) {
  WaitForBottomTurn();
  OfflineStriker* aim = AimOf(Bottom());
  Pull(Bottom(), {0, -1});
  ASSERT_TRUE(aim->AimShown());
  // Fast enough that the sliding friction of the frame's physics step cannot stop it: 1 > 0.0085.
  BodyOf(Bottom())->SetVelocity({1, 0});
  Frames(1);
  EXPECT_FALSE(aim->AimShown());

  Release();
  Frames(1);
  BodyOf(Bottom())->SetVelocity({0.09f, 0.02f});  // 0.0085 exactly at the limit
  Frames(1);
  EXPECT_EQ(BodyOf(Bottom())->velocity(), (Vec2{0, 0}));
}

TEST_F(OfflineMatchTest, StrikerOnPiecesIsBlockedAndLeavingAnyOneLiftsTheBlock) {
  WaitForBottomTurn();
  OfflineStriker* aim = AimOf(Bottom());
  auto* tint = &Bottom()->GetComponent<engine::SpriteRenderer>()->tint;
  auto pieces = Pieces();
  ASSERT_GE(pieces.size(), 2u);
  pieces[0]->SetPosition({1.0f, -1.741f});
  pieces[1]->SetPosition({1.2f, -1.741f});
  Frames(2);

  // Slid onto both pieces: blocked, and a pull shows and shoots nothing.
  GrabKnobAndDragTo(1.1f);
  Release();
  Frames(1);
  EXPECT_FALSE(aim->canStrike);
  EXPECT_EQ(*tint, aim->disabledColor);
  Pull(Bottom(), {0, -1});
  EXPECT_FALSE(aim->AimShown());
  Release();
  Frames(1);
  EXPECT_EQ(BodyOf(Bottom())->velocity(), (Vec2{0, 0}));

  // Off the first piece only: the block is lifted although the second still overlaps.
  GrabKnobAndDragTo(1.3f);
  Release();
  Frames(1);
  EXPECT_TRUE(aim->canStrike);
  EXPECT_EQ(*tint, aim->enabledColor);
}

// The touch area is wider than the striker, for the finger; only the striker's own collider lying on a piece
// blocks the shot.
TEST_F(OfflineMatchTest, OnlyTheStrikersOwnColliderBlocks) {
  WaitForBottomTurn();
  OfflineStriker* aim = AimOf(Bottom());
  engine::Object* piece = Pieces().front();
  piece->SetPosition({1.0f, -1.741f});
  Frames(2);
  float reach = ColliderOf(Bottom())->WorldRadius() + ColliderOf(piece)->WorldRadius();
  float touchReach = Bottom()->GetChild(0)->GetComponent<engine::CircleCollider2D>()->WorldRadius() +
                     ColliderOf(piece)->WorldRadius();
  ASSERT_GT(touchReach, reach);

  // Only the touch area over the piece: free to shoot.
  GrabKnobAndDragTo(1.0f + (reach + touchReach) / 2);
  Release();
  Frames(1);
  EXPECT_TRUE(aim->canStrike);
  GrabKnobAndDragTo(1.05f);  // the striker itself over the piece
  Release();
  Frames(1);
  EXPECT_FALSE(aim->canStrike);
  GrabKnobAndDragTo(1.0f + (reach + touchReach) / 2);
  Release();
  Frames(1);
  EXPECT_TRUE(aim->canStrike);
}

// A finger's width around the drawn striker grabs it; farther off nothing happens.
TEST_F(OfflineMatchTest, TheStrikerIsGrabbedAFingersWidthAroundItsPicture) {
  WaitForBottomTurn();
  const float drawn = ColliderOf(Bottom())->WorldRadius();
  struct Case {
    float offset;  // from the striker's centre, in drawn radii
    bool grabbed;
  };
  for (Case c : {Case{0.95f, true}, Case{1.6f, true}, Case{2.0f, false}}) {
    Vec2 home = Bottom()->Position().xy();
    Vec2 at = home + Vec2{c.offset * drawn, 0};
    Press(at);
    Frames(1);
    Move(at + Vec2{0, -1});
    Frames(2);
    EXPECT_EQ(AimOf(Bottom())->AimShown(), c.grabbed) << c.offset;
    Move(home);  // back into the dead zone: the release shoots nothing
    Frames(1);
    Release();
    Frames(2);
  }
}

TEST_F(OfflineMatchTest, OnlyThePlayingSideCanShoot) {
  WaitForBottomTurn();
  // The top striker sits at its rest point and it is the bottom player's turn: its grab needs the turn flag,
  // which the bottom player's shot clears.
  Pull(Bottom(), {0, -1});
  Release();
  Frames(1);
  Pull(Top(), {0, 1});
  Release();
  Frames(1);
  EXPECT_EQ(BodyOf(Top())->velocity(), (Vec2{0, 0}));
}

TEST_F(OfflineMatchTest, HelpGestureFollowsTheStrikerAndGoesInactiveWhenItLiesIdle) {
  engine::Object* gesture = rt.CreateObject("Help Gesture");
  auto* animator = gesture->AddComponent<engine::Animator>();
  rt.Flush();
  OfflineStriker* aim = AimOf(Bottom());
  aim->usingHelpGesture = true;
  aim->helpGesture = gesture;
  aim->idleTime = 2;
  WaitForBottomTurn();
  Frames(2);
  EXPECT_EQ(gesture->Position(), Bottom()->Position());

  aim->idleTimer = 2;
  RunSeconds(1.9);
  EXPECT_FALSE(animator->GetBool("Inactive"));
  RunSeconds(0.2);
  EXPECT_TRUE(animator->GetBool("Inactive"));
  Pull(Bottom(), {0, -1});
  EXPECT_FALSE(animator->GetBool("Inactive"));
  EXPECT_EQ(aim->idleTimer, aim->idleTime);  // every frame of a pull restarts it
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The first turn's striker glides in from its rest point with the turn flag already set: until it stands on
// its base line neither a pull nor the slider may move it.
TEST_F(OfflineMatchTest, NothingStartsWhileTheStrikerGlidesIn) {
  RunSeconds(0.3);
  auto* watcher = Bottom()->GetComponent<OfflineStrikerAnimator>();
  ASSERT_TRUE(watcher->animateStrikerIn.running);
  const Vec2 knobBefore = Named("strikerMoverDown")->Position().xy();
  GrabKnobAndDragTo(1.0f);
  Release();
  Frames(1);
  EXPECT_EQ(Named("strikerMoverDown")->Position().xy(), knobBefore) << "the knob moved without the striker";

  Pull(Bottom(), {0, -1});
  EXPECT_FALSE(AimOf(Bottom())->AimShown());
  Release();
  Frames(1);
  EXPECT_FALSE(watcher->isMoving);
  EXPECT_FALSE(manager->clock.timesUp);
  ASSERT_TRUE(RunUntil([&] { return !watcher->animateStrikerIn.running; }, 1));
  EXPECT_EQ(Bottom()->Position().xy(), (Vec2{0, -OfflineStrikerAnimator::kBaseLineY}));
  EXPECT_TRUE(manager->isPlayerTurn);
}

// A finger lands on the striker the moment its one-second glide in is over and pulls straight down, quickly or
// slowly: every one of these pulls shoots, as it would on a phone.
struct QuickPull {
  const char* name;
  float length;
  double seconds;
};

class QuickPullTest : public OfflineMatchTest, public ::testing::WithParamInterface<QuickPull> {};

TEST_P(QuickPullTest, APullBegunAsTheGlideInEndsShoots) {
  while (rt.Time() + 1e-6 < 1.0) Frames(1);
  const Vec2 home{0, -OfflineStrikerAnimator::kBaseLineY};
  input->StartDrag({home}, {home - Vec2{0, GetParam().length}}, rt.UnscaledTime(), GetParam().seconds);
  RunSeconds(GetParam().seconds + 0.05);
  EXPECT_TRUE(manager->clock.timesUp) << "the pull shot nothing";
  EXPECT_TRUE(Bottom()->GetComponent<OfflineStrikerAnimator>()->isMoving);
}

INSTANTIATE_TEST_SUITE_P(Pulls, QuickPullTest,
                         ::testing::Values(QuickPull{"LongInAThirdOfASecond", 1.44f, 0.3},
                                           QuickPull{"ShorterInAThirdOfASecond", 1.43f, 0.3},
                                           QuickPull{"LongInAlmostTwoThirds", 1.44f, 0.6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
