// The pass-and-play layout: the standard formation copied into play in slot order, and the device's striker
// picture on both strikers and both knobs.
#include <gtest/gtest.h>

#include <map>

#include "engine/render/sprite_renderer.h"
#include "game/board/puck_color.h"
#include "game/profile/level_manager.h"
#include "game/profile/persistent_managers.h"
#include "offline_match_fixture.h"

namespace game {
namespace {

using engine::Vec3;

// Slot i is compared with piece i by position and by name, so a piece copied into the wrong slot
// fails even when the colour totals are right.
TEST_F(OfflineMatchTest, FormationIsNineAndNineAroundTheQueenInSlotOrder) {
  Frames(1);
  ASSERT_EQ(manager->puckPositions.size(), 19u);
  ASSERT_EQ(manager->pucks.size(), 19u);
  std::map<PuckColor::Color, int> count;
  for (size_t i = 0; i < manager->pucks.size(); ++i) {
    const Puck& p = manager->pucks[i];
    engine::Object* piece = p.body->object();
    count[p.puckcolor->suit]++;
    EXPECT_EQ(piece->tag, "Puck");
    EXPECT_EQ(piece->Position(), manager->puckPositions[i]->object()->Position());
    EXPECT_EQ(piece->name, manager->puckPositions[i]->piece.name + "(Clone)");
    // Starting j below i compares each pair once. The limit 0.21 is the distance between centres
    // of two touching pieces of radius 0.105.
    for (size_t j = 0; j < i; ++j)  // touching at most, never overlapping
      EXPECT_GE(Vec3::Distance(piece->Position(), manager->pucks[j].body->object()->Position()), 0.21f);
    EXPECT_LT(piece->Position().xy().Magnitude(), 0.45f);
  }
  EXPECT_EQ(count[PuckColor::WHITE], 9);
  EXPECT_EQ(count[PuckColor::BLACK], 9);
  EXPECT_EQ(count[PuckColor::RED], 1);
  // Slot 0 must hold the queen, exactly on the centre.
  EXPECT_EQ(manager->pucks[0].puckcolor->suit, PuckColor::RED);
  EXPECT_EQ(manager->pucks[0].body->object()->Position(), (Vec3{0, 0, 0}));
}

struct PictureCase {
  const char* name;
  int stored;
  const char* picture;
};

class StrikerPictureTest : public OfflineMatchTest, public ::testing::WithParamInterface<PictureCase> {
 protected:
  void SetUp() override {
    prefs = {{"striker", GetParam().stored}};
    // The bootstrap runs before the base SetUp installs the store and writes prefs, so the
    // managers exist when the scene loads, but the stored striker index can be read only after
    // they were created.
    rt.SetBootstrap(CreatePersistentManagers);
    rt.RunBootstrap();
    OfflineMatchTest::SetUp();
  }
};

TEST_P(StrikerPictureTest, BothStrikersAndKnobsShowTheDevicesStriker) {
  Frames(1);
  // Without the manager the picture checks below would say nothing about the stored index, so the
  // test stops here.
  ASSERT_NE(LevelManager::getInstance(), nullptr);
  for (const char* name : {"StrikerBottom", "StrikerTop", "strikerMoverDown", "strikerMoverUp"})
    EXPECT_EQ(Named(name)->GetComponent<engine::SpriteRenderer>()->sprite, GetParam().picture) << name;
}

// A stored 3 selects striker_3.png, while 8 lies beyond the available pictures and falls back to
// striker_0.png, the same picture as index 0.
INSTANTIATE_TEST_SUITE_P(Indices, StrikerPictureTest,
                         ::testing::Values(PictureCase{"FreshProfile", 0, "striker_0.png"},
                                           PictureCase{"Third", 3, "striker_3.png"},
                                           PictureCase{"PastTheList", 8, "striker_0.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
