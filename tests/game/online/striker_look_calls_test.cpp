// The calls that keep the look and sound of a striker alike on both devices: its owner says whether it lies on a
// piece ("StrikerCantStrike", "StrikerCanStrike"), a pocket that caught it says so ("ChangeStrikerColor"), and a
// striker that stands still silences its shot on the other device too ("StopAudio").
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/online/online_pair_fixture.h"

namespace game {
namespace {

bool SameColor(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) < 1e-4f;
}

class StrikerLookCallsTest : public OnlinePairTest {
 protected:
  void SetUp() override {
    OnlinePairTest::SetUp();
    Meet();
    s = &Shooter();
    w = &Watcher();
    seen = w->Piece(s->Striker()->GetComponent<net::NetworkView>()->viewId);
    ASSERT_NE(seen, nullptr);
  }
  engine::Color Tint(const engine::Object* o) const { return o->GetComponent<engine::SpriteRenderer>()->tint; }
  // The striker's shot towards the middle of the board, from the shooter's device.
  void ShootForward(float speed) {
    const float towardsMiddle = s->Striker()->Position().y < 0 ? speed : -speed;
    s->In([&] { s->Aim()->Shoot({0, towardsMiddle}); });
  }
  OnlineDevice* s = nullptr;
  OnlineDevice* w = nullptr;
  engine::Object* seen = nullptr;  // the shooter's striker on the watcher's device
};

// A piece under the striker on the owner's device alone (the watcher's board has none there): the watcher's
// copy turns red and back only because the owner says so.
TEST_F(StrikerLookCallsTest, TheOwnerSaysWhetherItsStrikerLiesOnAPiece) {
  const trajectoryScript& aim = *s->Aim();
  engine::Object* piece = nullptr;
  engine::Vec3 away{};
  s->In([&] {
    piece = s->manager->pucks.front().piece().Get();
    away = piece->Position();
    piece->SetPosition(s->Striker()->Position());
  });
  ASSERT_TRUE(RunUntil([&] { return SameColor(Tint(seen), aim.disabledColor); }, 300)) << "the watcher was not told";
  EXPECT_FALSE(aim.canStrike);
  EXPECT_TRUE(SameColor(Tint(s->Striker()), aim.disabledColor));
  EXPECT_TRUE(seen->GetComponent<trajectoryScript>()->canStrike) << "only the owner's device decides";
  s->In([&] { piece->SetPosition(away); });
  ASSERT_TRUE(RunUntil([&] { return SameColor(Tint(seen), aim.enabledColor); }, 300));
  EXPECT_TRUE(aim.canStrike);
}

// The striker drops into a pocket on the shooter's device only: the watcher shows it pocketed too.
TEST_F(StrikerLookCallsTest, AStrikerCaughtByAPocketLooksPocketedOnTheOtherDevice) {
  ShootForward(1.5f);
  s->In([&] { IntoPocket(*s, s->Striker(), "PocketBottomRight"); });
  const engine::Color pocketed = seen->GetComponent<trajectoryScript>()->strikerInHoleColor;
  bool shown = false;
  ASSERT_TRUE(RunUntil([&] {
    shown = shown || SameColor(Tint(seen), pocketed);
    return shown || s->manager->roundsCompleted() > 0;
  }));
  EXPECT_TRUE(shown);
}

// The shooter's striker stands still at once on its device, while the watcher's copy still runs: the shot's sound
// stops there all the same.
TEST_F(StrikerLookCallsTest, AStrikerThatStandsStillSilencesItsShotOnTheOtherDevice) {
  ShootForward(2.5f);
  s->In([&] { s->Striker()->GetComponent<engine::RigidBody2D>()->SetVelocity({0, 0}); });
  const std::vector<engine::SoundRecord>& sounds = w->rt.Service<engine::AudioSystem>().Records();
  auto stopped = [&] {
    return std::any_of(sounds.begin(), sounds.end(),
                       [](const engine::SoundRecord& r) { return r.id == "shot.wav" && r.action == "stop"; });
  };
  ASSERT_TRUE(RunUntil([&] { return stopped() || s->manager->roundsCompleted() > 0; }));
  ASSERT_TRUE(stopped());
  EXPECT_GT(seen->GetComponent<engine::RigidBody2D>()->velocity().SqrMagnitude(), 0) << "it stopped by itself";
}

}  // namespace
}  // namespace game
