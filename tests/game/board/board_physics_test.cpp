// How the board plays, on the real scene: a full pull travels the board and back, a gentle one nudges, a full
// break comes to exact rest within 6 s, and no shot ever tunnels through a piece or leaves the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "game/board/board_physics.h"
#include "offline_match_fixture.h"

namespace game {
namespace {

namespace bp = board_physics;
using engine::Vec2;
using engine::Vec3;

constexpr float kTolerance = 0.01f;  // Box2D lets shapes sink in by its linear slop (0.005)

// The largest distance by which any body pokes out past the rim's inner faces, checked at every physics step.
struct RimWatch : engine::Component {
  CARROM_COMPONENT("RimWatch")
  float worst = -1;
  void FixedUpdate() override {
    for (auto* body : runtime().FindObjectsOfType<engine::RigidBody2D>()) {
      auto* c = body->GetComponent<engine::CircleCollider2D>();
      if (!c || !c->colliderEnabled() || c->isTrigger) continue;
      Vec3 p = body->object()->Position();
      float out = std::max(std::fabs(p.x), std::fabs(p.y)) + c->WorldRadius() - bp::kSurfaceHalf;
      worst = std::max(worst, out);
    }
  }
};

TEST_F(OfflineMatchTest, FullPullSendsTheStrikerUpTheBoardAndBack) {
  WaitForBottomTurn();
  GrabKnobAndDragTo(1.5f);  // a lane clear of the formation
  Release();
  Frames(1);
  Pull(Bottom(), {0, -1.5f});
  Release();
  bool reachedTop = false, cameBack = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        float y = Bottom()->Position().y;
        reachedTop = reachedTop || BodyOf(Bottom())->velocity().y < 0;  // turned back off the top rim
        cameBack = cameBack || (reachedTop && y < -OfflineStrikerAnimator::kBaseLineY);
        return BodyOf(Bottom())->velocity().SqrMagnitude() == 0;
      },
      6));
  EXPECT_TRUE(reachedTop);
  EXPECT_TRUE(cameBack);
}

TEST_F(OfflineMatchTest, GentlePullNudgesThePieces) {
  WaitForBottomTurn();
  auto pieces = Pieces();
  std::vector<Vec3> start;
  for (auto* p : pieces) start.push_back(p->Position());
  Pull(Bottom(), {0, -0.45f});
  Release();
  ASSERT_TRUE(RunUntil([&] { return AllAtRest(); }, 6));
  float moved = 0;
  for (size_t i = 0; i < pieces.size(); ++i) moved = std::max(moved, Vec3::Distance(pieces[i]->Position(), start[i]));
  EXPECT_GT(moved, 0.1f);
  EXPECT_LT(moved, 1.5f);
  EXPECT_TRUE(manager->goaledColors.empty());
}

TEST_F(OfflineMatchTest, FullBreakComesToExactRestWithinSixSeconds) {
  WaitForBottomTurn();
  auto* watch = Named("GameManager")->AddComponent<RimWatch>();
  rt.Flush();
  Pull(Bottom(), {0, -1.5f});
  Release();
  Frames(1);
  EXPECT_TRUE(RunUntil([&] { return AllAtRest(); }, 6));
  EXPECT_LT(watch->worst, kTolerance);
  // The watcher reported the shot once, and the two-second hand-over then began.
  EXPECT_EQ(manager->roundsCompleted(), 1);
}

// Full-power shots in random directions from random base-line spots, each from a fresh layout. The shot is
// given straight to the striker (as the release does) so that each run is only the shot's own physics.
TEST(BoardPhysicsTest, ThousandRandomFullPowerShotsStayOnTheBoard) {
  engine::Log::SetEcho(false);
  engine::PreferenceStore::Install(engine::PreferenceStore::InMemory());
  engine::Random::Seed(20261222);
  constexpr int kShots = 1000;
  constexpr float kFullSpeed = StrikerAim::kMaxPull * bp::kShootingPower;
  float worst = -1;
  int unsettled = 0;
  for (int shot = 0; shot < kShots; ++shot) {
    engine::Runtime rt;
    rt.RegisterScene("OfflineMatch", BuildOfflineMatch);
    ASSERT_TRUE(rt.LoadSceneNow("OfflineMatch"));
    auto* manager = rt.FindObjectOfType<OfflineGameManager>();
    auto* watch = manager->object()->AddComponent<RimWatch>();
    rt.Tick(0.02f);  // the layout
    bool bottom = shot % 2 == 0;
    engine::Object* striker = bottom ? manager->playerStriker : manager->opponentStriker;
    float x = engine::Random::Range(-1.556f, 1.556f);
    float angle = engine::Random::Range(0.0f, 360.0f) * engine::kDegToRad;
    striker->SetPosition({x, (bottom ? -1 : 1) * OfflineStrikerAnimator::kBaseLineY});
    striker->GetComponent<OfflineStrikerAnimator>()->animateStrikerIn.running = false;
    striker->GetComponent<engine::CircleCollider2D>()->SetTrigger(false);
    striker->GetComponent<engine::RigidBody2D>()->SetVelocity(Vec2{std::cos(angle), std::sin(angle)} * kFullSpeed);
    bool rest = false;
    for (int frame = 0; frame < 75 && !rest; ++frame) {  // 6 s at four physics steps a frame
      rt.Tick(0.08f);
      rest = !AnyPuckMoving(manager->pucks) &&
             manager->playerStriker->GetComponent<engine::RigidBody2D>()->velocity().SqrMagnitude() == 0 &&
             manager->opponentStriker->GetComponent<engine::RigidBody2D>()->velocity().SqrMagnitude() == 0;
    }
    unsettled += rest ? 0 : 1;
    worst = std::max(worst, watch->worst);
  }
  EXPECT_LT(worst, kTolerance);
  EXPECT_EQ(unsettled, 0);
  engine::PreferenceStore::Install(std::nullopt);
}

}  // namespace
}  // namespace game
