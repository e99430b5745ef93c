// The piece glides the rules ask for: back onto the board (passing through, then solid again), to a score icon
// (then gone) and to a queen slot (where it stays), each easing in and standing exactly on its target.
#include "game/board/puck_animator.h"

#include "engine/render/sprite_renderer.h"
#include "offline_match_fixture.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

class PuckAnimatorTest : public OfflineMatchTest {
 protected:
  // A piece lying captured in the top right pocket.
  engine::Object* Pocketed() {
    engine::Object* piece = Pieces()[3];
    piece->SetPosition({2.15f, 2.15f});
    BodyOf(piece)->SetVelocity({1, 1});
    EXPECT_TRUE(RunUntil([&] { return !ColliderOf(piece)->colliderEnabled(); }, 2));
    return piece;
  }
};

TEST_F(PuckAnimatorTest, ReturnedPiecePassesThroughOthersThenCollidesAgain) {
  WaitForBottomTurn();
  engine::Object* piece = Pocketed();
  auto* animator = piece->GetComponent<PuckAnimator>();
  // Through the formation, onto the queen; not onto her exact centre, where two circles have no normal to
  // push apart along.
  const Vec3 target{0.05f, 0, 0};
  animator->AnimatePuck(target);
  EXPECT_EQ(BodyOf(piece)->constraints, engine::Constraints::None);
  EXPECT_EQ(piece->transform.localScale, (Vec3{0.45f, 0.45f, 0.45f}));
  EXPECT_EQ(piece->GetComponent<engine::SpriteRenderer>()->tint, engine::Color::White());
  Frames(15);
  EXPECT_GT(Vec3::Distance(piece->Position(), {2.3f, 2.3f}), 0.5f * Vec3::Distance({0, 0}, {2.3f, 2.3f}));
  EXPECT_FALSE(ColliderOf(piece)->colliderEnabled());
  Frames(46);
  EXPECT_EQ(piece->Position(), target);
  Frames(1);
  EXPECT_TRUE(ColliderOf(piece)->colliderEnabled());
  EXPECT_FALSE(ColliderOf(piece)->isTrigger);
  // Solid again on top of the queen: the two push apart until they merely touch.
  engine::Object* queen = Pieces()[0];
  ASSERT_EQ(queen->GetComponent<PuckColor>()->suit, PuckColor::RED);
  Frames(60);
  EXPECT_GT(Vec3::Distance(piece->Position(), queen->Position()), 0.2f);
}

TEST_F(PuckAnimatorTest, ScoredPieceFliesToItsIconAndIsGone) {
  WaitForBottomTurn();
  engine::Object* piece = Pocketed();
  engine::ObjectRef ref = piece->Ref();
  piece->GetComponent<PuckAnimator>()->AnimatePuckToScore({-2.0f, 4.2f, 0});
  EXPECT_EQ(piece->transform.localScale, (Vec3{0.6f, 0.6f, 0.6f}));
  Frames(60);  // a second of frames
  ASSERT_TRUE(ref.Alive());
  EXPECT_EQ(piece->Position(), (Vec3{-2.0f, 4.2f, 0}));
  Frames(2);
  EXPECT_FALSE(ref.Alive());
  EXPECT_FALSE(AnyPuckMoving(manager->pucks));  // the entry that still names it is skipped
}

TEST_F(PuckAnimatorTest, QueenStaysInHerSlot) {
  WaitForBottomTurn();
  engine::Object* queen = Pocketed();
  Vec3 scale = queen->transform.localScale;
  queen->GetComponent<PuckAnimator>()->AnimateQueen({1.5f, 4.2f, 3});
  Frames(63);
  EXPECT_EQ(queen->Position(), (Vec3{1.5f, 4.2f, 0}));
  EXPECT_FALSE(queen->GetComponent<PuckAnimator>()->animateQueenPuck.running);
  EXPECT_EQ(queen->transform.localScale, scale);
  EXPECT_FALSE(ColliderOf(queen)->colliderEnabled());
}

}  // namespace
}  // namespace game
