// The striker's motion watcher on the real scene: when and how a shot is reported, the pocketed striker's
// one-second pause, and the glides between rest point and home.
#include "game/board/offline_striker_animator.h"

#include "engine/render/sprite_renderer.h"
#include "offline_match_fixture.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

TEST_F(OfflineMatchTest, ShotThatMovesNoPieceIsReportedWhenTheStrikerRests) {
  WaitForBottomTurn();
  GrabKnobAndDragTo(1.5f);
  Release();
  Frames(1);
  Pull(Bottom(), {0, -0.6f});  // up the clear lane, stopping short of the top rim
  Release();
  auto* watcher = Bottom()->GetComponent<OfflineStrikerAnimator>();
  ASSERT_TRUE(RunUntil([&] { return BodyOf(Bottom())->velocity() == Vec2{0, 0}; }, 6));
  // In the very frame the rest snap stops it.
  EXPECT_EQ(manager->roundsCompleted(), 1);
  EXPECT_FALSE(watcher->isMoving);
  EXPECT_TRUE(ColliderOf(Bottom())->isTrigger);
  // RoundComplete(2): the turn passes two seconds later, the bottom striker gliding out and the top one in.
  EXPECT_TRUE(manager->IsInvoking("NextPlayerTurn"));
}

TEST_F(OfflineMatchTest, PocketedStrikerIsJudgedOneSecondAfterAllStopsFreedAndSentOutFirst) {
  WaitForBottomTurn();
  auto* watcher = Bottom()->GetComponent<OfflineStrikerAnimator>();
  ColliderOf(Bottom())->SetTrigger(false);
  watcher->isMoving = true;
  manager->isPlayerTurn = false;
  Bottom()->SetPosition({-2.0f, -2.0f});
  BodyOf(Bottom())->SetVelocity({-3, -3});  // enough to slide the 0.24 into the pocket
  ASSERT_TRUE(RunUntil([&] { return !manager->goaledColors.empty(); }, 2));
  ASSERT_TRUE(RunUntil([&] { return !watcher->isMoving; }, 6));
  EXPECT_TRUE(watcher->IsInvoking("HandleRoundComplete"));
  RunSeconds(0.9);
  EXPECT_EQ(manager->roundsCompleted(), 0);
  RunSeconds(0.2);
  EXPECT_EQ(manager->roundsCompleted(), 1);
  EXPECT_EQ(BodyOf(Bottom())->constraints, engine::Constraints::None);
  EXPECT_EQ(Bottom()->GetComponent<engine::SpriteRenderer>()->tint, engine::Color::White());
  EXPECT_EQ(Bottom()->transform.localScale, (Vec3{0.4f, 0.4f, 0.4f}));
  EXPECT_TRUE(watcher->animateStrikerOut.running);
  EXPECT_TRUE(ColliderOf(Bottom())->isTrigger);
}

TEST_F(OfflineMatchTest, InGlideEasesInAndStandsExactlyHomeWhenItsTimeIsUp) {
  // The scene starts with the bottom striker gliding in from its rest point, two units and more away.
  auto* watcher = Bottom()->GetComponent<OfflineStrikerAnimator>();
  Vec3 rest = Named("RestPositionBottom")->Position();
  ASSERT_TRUE(RunUntil([&] { return watcher->animateStrikerIn.running; }, 1));
  Frames(14);
  float covered = (Bottom()->Position().y - rest.y) / (watcher->Home().y - rest.y);
  EXPECT_GT(covered, 0.6f);  // most of the way within the first quarter second
  EXPECT_LT(covered, 1.0f);
  ASSERT_TRUE(RunUntil([&] { return !watcher->animateStrikerIn.running; }, 2));
  EXPECT_EQ(Bottom()->Position(), watcher->Home());
  EXPECT_TRUE(manager->isPlayerTurn);
}

TEST_F(OfflineMatchTest, NoPullWhileTheStrikerGlidesBackHome) {
  WaitForBottomTurn();
  auto* watcher = Bottom()->GetComponent<OfflineStrikerAnimator>();
  manager->isPlayerTurn = false;  // as a shot leaves it
  Bottom()->SetPosition({1.0f, -1.0f});
  watcher->MoveBackStriker();
  Frames(30);
  Pull(Bottom(), {0, -1});
  EXPECT_FALSE(AimOf(Bottom())->AimShown());
  Release();
  ASSERT_TRUE(RunUntil([&] { return manager->isPlayerTurn; }, 2));
  EXPECT_EQ(Bottom()->Position(), watcher->Home());
  Frames(1);
  Pull(Bottom(), {0, -1});
  EXPECT_TRUE(AimOf(Bottom())->AimShown());
}

TEST_F(OfflineMatchTest, TurnPassesToTheTopPlayerAfterTheHandOver) {
  WaitForBottomTurn();
  Pull(Bottom(), {0, -1});
  Release();
  ASSERT_TRUE(RunUntil([&] { return manager->roundsCompleted() == 1; }, 6));
  RunSeconds(2.1);
  EXPECT_EQ(manager->playingSide, OfflineGameManager::Side::Top);
  ASSERT_TRUE(RunUntil([&] { return manager->isPlayerTurn; }, 2));
  EXPECT_EQ(Top()->Position(), Top()->GetComponent<OfflineStrikerAnimator>()->Home());
  EXPECT_EQ(Bottom()->Position(), Named("RestPositionBottom")->Position());
  EXPECT_FALSE(Named("strikerMoverDown")->GetComponent<engine::CircleCollider2D>()->colliderEnabled());
  EXPECT_TRUE(Named("strikerMoverUp")->GetComponent<engine::CircleCollider2D>()->colliderEnabled());
}

}  // namespace
}  // namespace game
