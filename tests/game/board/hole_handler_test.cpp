// Pockets on the real scene: capture at the first overlap, whatever the speed; what a captured object looks
// like and how it is reported; triggers are never captured.
#include "game/board/hole_handler.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_physics.h"
#include "offline_match_fixture.h"

namespace game {
namespace {

namespace bp = board_physics;
using engine::Vec2;
using engine::Vec3;

TEST_F(OfflineMatchTest, PieceBrushingAPocketIsCapturedAtOnceShrunkTintedAndReported) {
  WaitForBottomTurn();
  engine::Object* pocket = Named("PocketTopRight");
  auto* hole = pocket->GetComponent<HoleHandler>();
  engine::Object* piece = Pieces().front();
  Vec3 scale = piece->transform.localScale;
  // Sliding towards the pocket so slowly that the board's friction would stop it just inside the zone (a step's
  // travel less, as the steps take it).
  const Vec2 from{2.12f, 2.12f};
  float reach = Vec2::Distance(from, {bp::kPocketCorner, bp::kPocketCorner}) - bp::kPocketZoneRadius -
                bp::kPieceNativeRadius * bp::kPieceScale + 0.03f;
  piece->SetPosition(from);
  BodyOf(piece)->SetVelocity(Vec2{1, 1} * (std::sqrt(2 * bp::kPieceSlidingFriction * reach) / std::sqrt(2.0f)));
  ASSERT_TRUE(RunUntil([&] { return !manager->goaledColors.empty(); }, 3));

  EXPECT_EQ(piece->Position(), hole->center);
  EXPECT_EQ(BodyOf(piece)->velocity(), (Vec2{0, 0}));
  EXPECT_EQ(BodyOf(piece)->constraints, engine::Constraints::FreezePosition);
  EXPECT_FLOAT_EQ(piece->transform.localScale.x, scale.x - 0.05f);
  EXPECT_FLOAT_EQ(piece->transform.localScale.y, scale.y - 0.05f);
  EXPECT_EQ(piece->GetComponent<engine::SpriteRenderer>()->tint, hole->delected);
  EXPECT_TRUE(ColliderOf(piece)->isTrigger);
  EXPECT_FALSE(ColliderOf(piece)->colliderEnabled());
  ASSERT_EQ(manager->goaledColors.size(), 1u);
  EXPECT_EQ(manager->goaledColors[0].pocketedObject.Get(), piece);
  EXPECT_EQ(manager->goaledColors[0].color, piece->GetComponent<PuckColor>()->suit);
  // The drop sound plays whatever the sound setting.
  EXPECT_TRUE(pocket->GetComponent<engine::AudioSource>()->isPlaying());

  // Lying in the pocket it is captured once, and it counts as stopped.
  Frames(30);
  EXPECT_EQ(manager->goaledColors.size(), 1u);
  EXPECT_FALSE(AnyPuckMoving(manager->pucks));
}

TEST_F(OfflineMatchTest, ShotStrikerIsReportedAsStrikerColour) {
  WaitForBottomTurn();
  ColliderOf(Bottom())->SetTrigger(false);
  Bottom()->SetPosition({-2.1f, -2.1f});
  BodyOf(Bottom())->SetVelocity({-3, -3});
  ASSERT_TRUE(RunUntil([&] { return !manager->goaledColors.empty(); }, 2));
  EXPECT_EQ(manager->goaledColors[0].color, PuckColor::STRIKER_COLOR);
  EXPECT_EQ(manager->goaledColors[0].pocketedObject.Get(), Bottom());
  EXPECT_FALSE(ColliderOf(Bottom())->colliderEnabled());
}

TEST_F(OfflineMatchTest, StrikerBeingPlacedOverAPocketIsNotCaptured) {
  WaitForBottomTurn();
  ASSERT_TRUE(ColliderOf(Bottom())->isTrigger);
  Bottom()->SetPosition({2.3f, -2.3f});
  BodyOf(Bottom())->WakeUp();
  Frames(10);
  EXPECT_TRUE(manager->goaledColors.empty());
  EXPECT_TRUE(ColliderOf(Bottom())->colliderEnabled());
}

}  // namespace
}  // namespace game
