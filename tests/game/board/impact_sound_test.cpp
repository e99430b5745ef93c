// Rim and piece hits: heard at min(|relative velocity| / 10, 1), only against bodies, and never with sound off.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/collision.h"
#include "game/board/board_edge.h"
#include "game/board/puck_animator.h"
#include "offline_match_fixture.h"

namespace game {
namespace {

using engine::Vec2;

struct HitCase {
  const char* name;
  Vec2 relative;
  float volume;
};

// The scene fixture already derives from ::testing::Test, so only the parameter interface is mixed
// in; TestWithParam would bring in a second Test base.
class HitVolumeTest : public OfflineMatchTest, public ::testing::WithParamInterface<HitCase> {};

// The hit as the physics delivers it, against a piece's body.
engine::Collision2D HitBy(engine::Object* other, Vec2 relative) {
  engine::Collision2D c;
  c.object = other;
  c.collider = other->GetComponent<engine::CircleCollider2D>();
  c.rigidbody = other->GetComponent<engine::RigidBody2D>();
  c.relativeVelocity = relative;
  return c;
}

TEST_P(HitVolumeTest, RimAndPieceHitsPlayAtTheirStrength) {
  Frames(1);  // the layout
  engine::Object* piece = Pieces()[0];
  engine::Object* other = Pieces()[1];
  auto* rim = Named("RimTop")->GetComponent<BoardEdge>();
  // The handler is called directly and checked before another frame runs, so friction or a real
  // contact cannot alter the relative velocity under test.
  rim->OnCollisionEnter2D(HitBy(piece, GetParam().relative));
  EXPECT_TRUE(rim->source->isPlaying());
  EXPECT_FLOAT_EQ(rim->source->volume, GetParam().volume);
  piece->GetComponent<PuckAnimator>()->OnCollisionEnter2D(HitBy(other, GetParam().relative));
  EXPECT_FLOAT_EQ(piece->GetComponent<engine::AudioSource>()->volume, GetParam().volume);
}

// The volume follows the vector's length, not one axis: {3, -4} has length 5 and gives 0.5, while
// {9, 12} has length 15, so 1.5 is capped at 1.
INSTANTIATE_TEST_SUITE_P(Speeds, HitVolumeTest,
                         ::testing::Values(HitCase{"Three", {0, 3}, 0.3f}, HitCase{"Five", {3, -4}, 0.5f},
                                           HitCase{"Ten", {-10, 0}, 1.0f}, HitCase{"Fifteen", {9, 12}, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineMatchTest, ContactWithoutABodyIsSilent) {
  Frames(1);
  auto* rim = Named("RimTop")->GetComponent<BoardEdge>();
  // At speed 5 a hit on a body would sound at 0.5, so the silence must come from the missing body
  // and not from a weak hit.
  engine::Collision2D wall = HitBy(Named("RimLeft"), {5, 0});
  rim->OnCollisionEnter2D(wall);
  Pieces()[0]->GetComponent<PuckAnimator>()->OnCollisionEnter2D(wall);
  EXPECT_TRUE(rt.Service<engine::AudioSystem>().Records().empty());
}

// Sounds of a real break, by clip.
int Plays(engine::Runtime& rt, const std::string& clip) {
  int n = 0;
  // Each record adds 1 when both the clip and the action match and 0 otherwise, so records of
  // other actions are not counted.
  for (const auto& r : rt.Service<engine::AudioSystem>().Records()) n += r.id == clip && r.action == "play";
  return n;
}

TEST_F(OfflineMatchTest, BreakIsHeardWithSoundOn) {
  WaitForBottomTurn();
  Pull(Bottom(), {0, -1.5f});
  Release();
  // RunUntil ticks before it tests, so the queued release is played first; the board still at rest
  // before the shot does not end the wait.
  ASSERT_TRUE(RunUntil([&] { return AllAtRest(); }, 6));
  EXPECT_EQ(Plays(rt, "shot.wav"), 1);
  EXPECT_GT(Plays(rt, "piece_hit.wav"), 0);
  EXPECT_GT(Plays(rt, "rim_hit.wav"), 0);
  for (const auto& r : rt.Service<engine::AudioSystem>().Records()) {
    EXPECT_GT(r.volume, 0);
    EXPECT_LE(r.volume, 1);
  }
}

// Both pieces of a contact are told of it; the contact is heard once.
TEST_F(OfflineMatchTest, AContactOfTwoPiecesIsHeardOnce) {
  Frames(1);
  engine::Object* a = Pieces()[0];
  engine::Object* b = Pieces()[1];
  a->SetPosition({-1.2f, 1.6f});
  b->SetPosition({0, 1.6f});
  BodyOf(a)->SetVelocity({8, 0});
  ASSERT_TRUE(RunUntil([&] { return Plays(rt, "piece_hit.wav") > 0; }, 2)) << "the pieces never met";
  Frames(10);
  EXPECT_EQ(Plays(rt, "piece_hit.wav"), 1);
}

class SoundOffTest : public OfflineMatchTest {
 protected:
  void SetUp() override {
    // This must come before the base SetUp, which writes prefs into the store ahead of loading the
    // scene; set afterwards, it would have no effect.
    prefs = {{"audio", 0}};
    OfflineMatchTest::SetUp();
  }
};

TEST_F(SoundOffTest, BreakIsSilentButPocketsStillDrop) {
  WaitForBottomTurn();
  Pull(Bottom(), {0, -1.5f});
  Release();
  // A piece sent into a pocket on the way.
  engine::Object* piece = Pieces()[0];
  // The break alone need not pocket anything, so a piece is sent diagonally at the top right
  // pocket to make a drop certain.
  piece->SetPosition({2.1f, 2.1f});
  BodyOf(piece)->SetVelocity({2, 2});
  ASSERT_TRUE(RunUntil([&] { return AllAtRest(); }, 6));
  EXPECT_EQ(Plays(rt, "shot.wav"), 0);
  EXPECT_EQ(Plays(rt, "piece_hit.wav"), 0);
  EXPECT_EQ(Plays(rt, "rim_hit.wav"), 0);
  EXPECT_GT(Plays(rt, "pocket_drop.wav"), 0);
}

}  // namespace
}  // namespace game
