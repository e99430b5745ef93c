// How the board plays, on the real scene: the softest shot stays short, a full pull travels the board and back, a
// gentle one nudges, a break scatters the pieces over the whole board, everything comes to exact rest within 4 s
// without creeping, and no shot ever tunnels through a piece or leaves the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board_shot_lab.h"
#include "engine/core/random.h"
#include "game/board/board_physics.h"
#include "offline_match_fixture.h"

namespace game {
namespace {

namespace bp = board_physics;
using engine::Vec2;
using engine::Vec3;

constexpr float kTolerance = 0.01f;  // Box2D lets shapes sink in by its linear slop (0.005)
constexpr float kRestWithin = 4;     // seconds from the shot until every body stands exactly still
constexpr float kLongestCreep = 0.3f;
constexpr float kFullSpeed = StrikerAim::kMaxPull * bp::kShootingPower;

// A spread over the whole board: pieces rest in the shooter's half too, and reach deep into it.
constexpr int kFewestInLowerHalf = 5;
constexpr float kDeepInLowerHalf = -1;

int CountBelow(const std::vector<Vec2>& pieces, float y) {
  return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [y](Vec2 p) { return p.y < y; }));
}

class BoardFeelTest : public OfflineMatchTest {
 protected:
  void SetUp() override {
    OfflineMatchTest::SetUp();
    probe = manager->object()->AddComponent<MotionProbe>();
    rt.Flush();
  }
  // Pulls the bottom striker from its base-line spot straight down by `pull` and releases; the probe follows
  // the shot from the release.
  void ShootStraightUp(float pull) {
    Pull(Bottom(), {0, -pull});
    probe->Reset(BodyOf(Bottom()));
    Release();
  }
  bool RestsInTime() {
    return RunUntil([&] { return AllAtRest(); }, kRestWithin);
  }
  MotionProbe* probe = nullptr;
};

TEST_F(BoardFeelTest, TheSoftestShotThatFiresStaysUnderAUnit) {
  WaitForBottomTurn();
  GrabKnobAndDragTo(1.5f);  // a lane clear of the formation
  Release();
  Frames(1);
  ShootStraightUp(0.41f);
  ASSERT_TRUE(RestsInTime());
  EXPECT_GT(probe->travelled, 0.5f) << "the shot fired";
  EXPECT_LT(probe->travelled, 1.0f);
}

TEST_F(BoardFeelTest, FullPullSendsTheStrikerUpTheBoardAndBack) {
  WaitForBottomTurn();
  GrabKnobAndDragTo(1.5f);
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
      kRestWithin));
  EXPECT_TRUE(reachedTop);
  EXPECT_TRUE(cameBack);
}

TEST_F(BoardFeelTest, GentlePullNudgesThePieces) {
  WaitForBottomTurn();
  auto pieces = Pieces();
  std::vector<Vec3> start;
  for (auto* p : pieces) start.push_back(p->Position());
  ShootStraightUp(0.6f);
  ASSERT_TRUE(RestsInTime());
  float moved = 0;
  for (size_t i = 0; i < pieces.size(); ++i) moved = std::max(moved, Vec3::Distance(pieces[i]->Position(), start[i]));
  EXPECT_GT(moved, 0.1f);
  EXPECT_LT(moved, 1.5f);
  EXPECT_TRUE(manager->goaledColors.empty());
}

TEST_F(BoardFeelTest, CentredFullBreakScattersOverTheWholeBoardAndRestsWithoutCreeping) {
  WaitForBottomTurn();
  ShootStraightUp(1.5f);
  ASSERT_TRUE(RestsInTime());
  EXPECT_LT(probe->rimPokeOut, kTolerance);
  EXPECT_LE(probe->longestCreep, kLongestCreep);
  std::vector<Vec2> resting;
  for (auto* p : Pieces())
    if (ColliderOf(p)->colliderEnabled() && !ColliderOf(p)->isTrigger) resting.push_back(p->Position().xy());
  EXPECT_GE(CountBelow(resting, 0), kFewestInLowerHalf);
  EXPECT_GE(CountBelow(resting, kDeepInLowerHalf), 1);
  // The watcher reported the shot once, and the two-second hand-over then began.
  EXPECT_EQ(manager->roundsCompleted(), 1);
}

// The spread is no lucky path of the one centred break: breaks from spots beside the centre scatter as well.
// Which single piece flies deepest is chaotic (any change to the order the physics meets its contacts moves it),
// so a deep piece is asked of most of these breaks, the half-and-half spread of each.
TEST(BoardPhysicsTest, BreaksBesideTheCentreScatterOverTheWholeBoard) {
  int deepBreaks = 0;
  for (float x : {-0.2f, -0.1f, 0.06f, 0.16f}) {
    SCOPED_TRACE(::testing::Message() << "break from x = " << x);
    ShotLab lab;
    lab.Shoot(true, x, {0, kFullSpeed});
    ASSERT_TRUE(lab.RunToRest(kRestWithin));
    EXPECT_LE(lab.probe->longestCreep, kLongestCreep);
    auto resting = lab.PiecesInPlay();
    EXPECT_GE(CountBelow(resting, 0), kFewestInLowerHalf);
    deepBreaks += CountBelow(resting, kDeepInLowerHalf) >= 1 ? 1 : 0;
  }
  EXPECT_GE(deepBreaks, 3);
}

// Full-power shots in random directions from random base-line spots, each from a fresh layout and given straight
// to the striker (as the release does), so that each run is only the shot's own physics.
TEST(BoardPhysicsTest, ThousandRandomFullPowerShotsStayOnTheBoardAndRestInTimeWithoutCreeping) {
  engine::Random::Seed(20261222);
  constexpr int kShots = 1000;
  float pokeOut = -1, creep = 0;
  int late = 0;
  for (int shot = 0; shot < kShots; ++shot) {
    ShotLab lab;
    float x = engine::Random::Range(-1.556f, 1.556f);
    float angle = engine::Random::Range(0.0f, 360.0f) * engine::kDegToRad;
    lab.Shoot(shot % 2 == 0, x, Vec2{std::cos(angle), std::sin(angle)} * kFullSpeed);
    late += lab.RunToRest(kRestWithin) ? 0 : 1;
    pokeOut = std::max(pokeOut, lab.probe->rimPokeOut);
    creep = std::max(creep, lab.probe->longestCreep);
  }
  EXPECT_LT(pokeOut, kTolerance);
  EXPECT_EQ(late, 0);
  EXPECT_LE(creep, kLongestCreep);
}

}  // namespace
}  // namespace game
