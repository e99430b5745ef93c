// AudioManager: the sound flag read at each play, stops that ignore it, duplicate names, restarts, and the
// records the game's managers are made with.
#include "game/profile/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "assets/asset_names.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "game/profile/persistent_managers.h"
#include "game/profile/profile_keys.h"
#include "tests/game/profile/profile_fixture.h"

namespace game {
namespace {

// Drives an AudioManager inside a test runtime and judges it by the play and stop records kept by
// the runtime's AudioSystem, with isPlaying on the sources as a second check. Create ticks one
// frame, because a manager has no sources until it has started. Played flattens the records into
// strings that are compared as a whole list, so an unexpected extra record fails as surely as a
// missing one. The parameterized suite builds the manager through CreatePersistentManagers instead
// and looks at the game's own records. Each test begins with an empty profile, so the sound flag
// is on until a test writes it.
class AudioManagerTest : public ProfileFixture {
 protected:
  // A manager with the given records, started.
  AudioManager* Create(std::vector<Sound> sounds) {
    auto* audio = rt.CreateObject("AudioManager")->AddComponent<AudioManager>();
    // The records go in before the tick: start-up happens in that frame, and the tests read
    // sounds[i].source right afterwards.
    audio->sounds = std::move(sounds);
    rt.Tick(kFrame);
    return audio;
  }
  // "clip action" for every play and stop so far.
  std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const auto& r : rt.Service<engine::AudioSystem>().Records()) out.push_back(r.id + " " + r.action);
    return out;
  }
  using Strings = std::vector<std::string>;
};

TEST_F(AudioManagerTest, SoundOffSilencesPlaysButAPlayingTickStillStops) {
  AudioManager* audio =
      Create({{.name = "tick", .clip = "tick.wav", .loop = true}, {.name = "click", .clip = "click.wav"}});
  audio->PlaySound(AudioManager::PLAY_TICK);
  // The flag goes off while the looping tick is still sounding. The click that follows leaves no
  // record but the later stop does, so the flag holds back PlaySound only.
  keys::kAudio.Set(0);
  audio->PlaySound(AudioManager::PLAY_CLICK);
  rt.Tick(kFrame);
  audio->StopSound(AudioManager::PLAY_TICK);
  EXPECT_EQ(Played(), (Strings{"tick.wav play", "tick.wav stop"}));
  EXPECT_FALSE(audio->sounds[0].source->isPlaying());
}

TEST_F(AudioManagerTest, TheFlagIsReadAtEachPlayAndOnlyOneMeansOn) {
  AudioManager* audio = Create({{.name = "click", .clip = "click.wav"}});
  // 2 is non-zero and still counts as off, so this play leaves no record. The next write takes
  // effect on the same manager without a restart, which gives one record from two calls.
  keys::kAudio.Set(2);
  audio->PlaySound(AudioManager::PLAY_CLICK);
  keys::kAudio.Set(1);
  audio->PlaySound(AudioManager::PLAY_CLICK);
  EXPECT_EQ(Played(), (Strings{"click.wav play"}));
}

TEST_F(AudioManagerTest, OnlyTheFirstRecordOfANamePlaysOrStops) {
  // Both records loop, so a playing source cannot end by itself and blur the result. Four calls
  // give three records, because the second stop finds nothing playing and adds none.
  AudioManager* audio = Create({{.name = "win", .clip = "first.wav", .loop = true},
                                {.name = "win", .clip = "second.wav", .loop = true}});
  audio->PlaySound(AudioManager::PLAY_WIN);
  audio->StopSound(AudioManager::PLAY_WIN);
  audio->StopSound(AudioManager::PLAY_WIN);
  audio->PlaySound(AudioManager::PLAY_WIN);
  EXPECT_EQ(Played(), (Strings{"first.wav play", "first.wav stop", "first.wav play"}));
  // The duplicate record still gets a source of its own, which is why it can be read here; a
  // lookup by name just doesn't reach it.
  EXPECT_FALSE(audio->sounds[1].source->isPlaying());
}

TEST_F(AudioManagerTest, PlayingAgainRestartsTheOneSourceInsteadOfOverlapping) {
  // Half a second is 30 frames at 1/60 s, long enough for the second play to arrive mid-clip.
  rt.Service<engine::AudioSystem>().SetClipLength("chat.wav", 0.5);
  AudioManager* audio = Create({{.name = "chat", .clip = "chat.wav"}});
  audio->PlaySound(AudioManager::PLAY_CHAT);
  for (int i = 0; i < 18; ++i) rt.Tick(kFrame);  // 0.3 s
  audio->PlaySound(AudioManager::PLAY_CHAT);
  for (int i = 0; i < 18; ++i) rt.Tick(kFrame);  // 0.6 s after the first start, 0.3 s after the restart
  // Had the second play been ignored, the clip would have ended at 0.5 s and this would be false
  // at 0.6 s.
  EXPECT_TRUE(audio->sounds[0].source->isPlaying());
  EXPECT_EQ(audio->object()->GetComponents<engine::AudioSource>().size(), 1u);
  // These frames bring the restarted clip to 0.6 s, past its 0.5 s length.
  for (int i = 0; i < 18; ++i) rt.Tick(kFrame);
  EXPECT_FALSE(audio->sounds[0].source->isPlaying());
}

TEST_F(AudioManagerTest, UnknownNamesAndPlaysBeforeStartUpAreSilent) {
  auto* audio = rt.CreateObject("AudioManager")->AddComponent<AudioManager>();
  audio->sounds = {{.name = "click", .clip = "click.wav"}};
  // Flush stops short of a frame, which keeps the manager in the state between waking and
  // starting; Create would have ticked it past that point.
  rt.Flush();
  audio->PlaySound(AudioManager::PLAY_CLICK);  // awakened, not yet started: no source
  rt.Tick(kFrame);
  audio->PlaySound("no_such_sound");
  audio->StopSound("no_such_sound");
  audio->StopSound(AudioManager::PLAY_CLICK);  // not playing
  EXPECT_TRUE(Played().empty());
}

// The managers the game starts with: every id has its generated clip, and only "tick" repeats.
class GameSounds : public AudioManagerTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(GameSounds, EachIdPlaysItsGeneratedClip) {
  CreatePersistentManagers(rt);
  rt.Tick(kFrame);
  // The parameter is a string_view, which has no operator+ with a literal, so it is copied before
  // ".wav" is appended.
  std::string id(GetParam());
  AudioManager::getInstance()->PlaySound(id);
  // This has to be an ASSERT: an id without a record would play nothing and end the test here,
  // before the find_if result below is dereferenced.
  ASSERT_EQ(Played(), (Strings{id + ".wav play"}));
  EXPECT_NE(std::find(assets::kSounds.begin(), assets::kSounds.end(), id + ".wav"), assets::kSounds.end());
  const auto& sounds = AudioManager::getInstance()->sounds;
  auto record = std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == id; });
  EXPECT_EQ(record->loop, id == "tick");
  // A second record under the same name could not be reached through PlaySound, so each id must
  // occur exactly once.
  EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == id; }), 1);
}

// The id doubles as the test name, so it must be unique and hold only letters, digits and
// underscores. The list has 17 ids, matching the record count that the clock option and persistent
// manager tests expect; a new sound changes all three.
INSTANTIATE_TEST_SUITE_P(
    Ids, GameSounds,
    ::testing::Values(AudioManager::PLAY_PLACE_CARD, AudioManager::PLAY_HIT_CARD, AudioManager::PLAY_ADD_CARD,
                      AudioManager::PLAY_WIN, AudioManager::PLAY_LOSE, AudioManager::PLAY_CLICK,
                      AudioManager::PLAY_PLAYER_JOINED, AudioManager::PLAY_PLAYER_TURN, AudioManager::PLAY_TICK,
                      AudioManager::PLAY_CHAT, AudioManager::PLAY_COIN_COLLECT, AudioManager::PLAYER_LEFT,
                      AudioManager::GAME_OVER, AudioManager::PLAY_POINT_SCORED, AudioManager::PLAY_FOUL,
                      AudioManager::PLAY_STRIKER_DRAG, AudioManager::PLAY_GEM_AQUIRED),
    [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace game
