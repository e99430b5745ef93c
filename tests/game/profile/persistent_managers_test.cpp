// The managers made at start-up outlive every scene, and the copies a reloaded menu brings remove themselves.
#include "game/profile/persistent_managers.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "game/profile/audio_manager.h"
#include "game/profile/level_manager.h"
#include "tests/game/profile/profile_fixture.h"

namespace game {
namespace {

// Makes the managers once through the bootstrap, as at start-up, then loads scenes over them. The
// menu scene uses the same creation function, so each load brings a rival pair that has to give
// way. The tests hold on to the first pointers and compare identity as well as values, because a
// replacement with equal settings would also be wrong.
class PersistentManagers : public ProfileFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first, so the empty profile and the fixed clock are in place before
    // any manager is created.
    ProfileFixture::SetUp();
    // Like the menu: it brings its own copies each time it is loaded.
    rt.RegisterScene("menu", CreatePersistentManagers);
    rt.RegisterScene("OfflineMatch", [](engine::Runtime& r) { r.CreateObject("Board"); });
    rt.SetBootstrap(CreatePersistentManagers);
    rt.RunBootstrap();
  }
};

TEST_F(PersistentManagers, SecondCopiesAreRemovedAndTheIdsKeepWorkingThroughTheFirst) {
  LevelManager* levels = LevelManager::getInstance();
  AudioManager* audio = AudioManager::getInstance();
  ASSERT_TRUE(levels && audio);
  levels->setGameMode(LevelManager::GameMode::CREATE_ROOM);
  levels->roomName = "4821";

  // The scene in the middle creates only a board, so the managers have to survive it without help.
  // The second menu load then repeats the conflict.
  for (const char* scene : {"menu", "OfflineMatch", "menu"}) {
    ASSERT_TRUE(rt.LoadSceneNow(scene));
    rt.Tick(kFrame);
  }
  EXPECT_EQ(rt.FindObjectsOfType<LevelManager>(), std::vector<LevelManager*>{levels});
  EXPECT_EQ(rt.FindObjectsOfType<AudioManager>(), std::vector<AudioManager*>{audio});
  EXPECT_EQ(LevelManager::getInstance(), levels);
  EXPECT_EQ(AudioManager::getInstance(), audio);
  EXPECT_EQ(levels->gameMode, LevelManager::GameMode::CREATE_ROOM);
  EXPECT_EQ(levels->roomName, "4821");

  AudioManager::getInstance()->PlaySound(AudioManager::PLAY_CLICK);
  const auto& records = rt.Service<engine::AudioSystem>().Records();
  // Three audio managers have been created by now, one at bootstrap and one per menu load; a
  // single record shows that just one answers.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].id, "click.wav");
}

TEST_F(PersistentManagers, CarryTheGameSceneValues) {
  const LevelManager& levels = *LevelManager::getInstance();
  ASSERT_EQ(levels.strikers.size(), 8u);
  EXPECT_EQ(levels.strikers.front(), "striker_0.png");
  EXPECT_EQ(levels.strikers.back(), "striker_7.png");
  // With an interval of 0 the prompt could return as soon as the day number changes.
  EXPECT_GT(levels.rateUsIntervals, 0);
  EXPECT_EQ(AudioManager::getInstance()->sounds.size(), 17u);
}

}  // namespace
}  // namespace game
