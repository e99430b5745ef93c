/*
 * Checks the audio system on simulated time: how long a clip counts as playing, what is recorded,
 * which voices reach the backend and how clip lengths are read from files. The fixtures set a
 * length by hand, so the first tests need neither sound files nor a sound card. The voice tests
 * add a backend that keeps its voices in a map, and compare that map with the system's records.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_lengths.h"
#include "engine/core/runtime.h"
#include "engine/render/asset_folders.h"

namespace engine {
namespace {

// A runtime with one source and no backend set by the fixture; tick.wav lasts exactly one second,
// so the times in the tests can be read directly as fractions of the clip.
class SilentAudio : public ::testing::Test {
 protected:
  SilentAudio() {
    source_ = rt_.CreateObject("Speaker")->AddComponent<AudioSource>();
    rt_.Flush();
    audio().SetClipLength("tick.wav", 1.0);
  }
  AudioSystem& audio() { return rt_.Service<AudioSystem>(); }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest whole number of 0.02 s ticks, so 0.3 s gives 15 ticks even
    // if the product falls just below 15.
    for (int i = 0, n = static_cast<int>(seconds * 50 + 0.5); i < n; ++i) rt_.Tick(0.02f);
  }
  Runtime rt_;
  AudioSource* source_;
};

// At pitch 1 the clip ends between the checks at 0.9 s and 1.1 s; at pitch 2 its half second ends
// between 0.4 s and 0.6 s. A looping source outlasts five lengths.
TEST_F(SilentAudio, ClipPlaysForItsLengthOverPitch) {
  source_->clip = "tick.wav";
  source_->Play();
  Run(0.9);
  EXPECT_TRUE(source_->isPlaying());
  Run(0.2);
  EXPECT_FALSE(source_->isPlaying());

  source_->pitch = 2;
  source_->Play();
  Run(0.4);
  EXPECT_TRUE(source_->isPlaying());
  Run(0.2);
  EXPECT_FALSE(source_->isPlaying());

  source_->pitch = 1;
  source_->loop = true;
  source_->Play();
  Run(5);
  EXPECT_TRUE(source_->isPlaying());
}

// The plays fall at 0.5 s and 0.8 s and the stop at 1.0 s. Restarting adds no stop record of its
// own, hence three records rather than four.
TEST_F(SilentAudio, RecordsEveryPlayAndStopWithItsTime) {
  source_->clip = "tick.wav";
  source_->volume = 0.5f;
  Run(0.5);
  source_->Play();
  Run(0.3);
  source_->Play();  // restarts: a second play
  Run(0.2);
  source_->Stop();
  source_->Stop();  // not playing any more: nothing to record
  source_->clip = "";
  source_->Play();  // no clip: nothing plays
  const auto& r = audio().Records();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].action, "play");
  EXPECT_NEAR(r[0].time, 0.5, 1e-6);
  EXPECT_EQ(r[0].volume, 0.5f);
  EXPECT_EQ(r[1].action, "play");
  EXPECT_NEAR(r[1].time, 0.8, 1e-6);
  EXPECT_EQ(r[2].action, "stop");
  EXPECT_NEAR(r[2].time, 1.0, 1e-6);
  EXPECT_EQ(r[2].id, "tick.wav");
}

// Stands for the sound card: the voices it was told to sound, by source; each ends by itself at its end.
struct Speakers : AudioBackend {
  // The map belongs to the fixture, so the backend must be removed before the map is destroyed.
  explicit Speakers(std::map<const void*, Voice>& live) : live(live) {}
  // One entry per source: a restart replaces the source's voice instead of adding a second.
  void Play(const Voice& v) override { live[v.source] = v; }
  void Stop(const Voice& v) override { live.erase(v.source); }
  std::map<const void*, Voice>& live;
};

// Many pieces hitting in one frame, as in a break: each piece plays the hit clip of its own source.
class VoiceLimit : public SilentAudio {
 protected:
  static constexpr int kPieces = 80;
  VoiceLimit() {
    audio().SetBackend(std::make_unique<Speakers>(live_));
    audio().SetClipLength("piece_hit.wav", 0.3);
    // The first 80 sources share the hit clip; the last two play another clip, to show that the
    // limit counts each clip apart.
    for (int i = 0; i < kPieces + 2; ++i) {
      auto* s = rt_.CreateObject("Piece")->AddComponent<AudioSource>();
      s->clip = i < kPieces ? "piece_hit.wav" : "rim_hit.wav";
      sources_.push_back(s);
    }
    rt_.Flush();
  }
  ~VoiceLimit() override { audio().SetBackend(nullptr); }  // live_ goes before the runtime's last stops
  // Volumes 0.01 .. 0.80, played in a scrambled order within one frame.
  void Break() {
    for (int i = 0; i < kPieces; ++i) {
      // 37 and 80 have no common factor, so each index comes up exactly once: 0, 37, 74, 31 and so
      // on.
      AudioSource* s = sources_[static_cast<size_t>(i * 37 % kPieces)];
      // The division rounds to the same float as the literal, 77 / 100 to 0.77f, so the tests can
      // compare volumes exactly.
      s->volume = static_cast<float>(i * 37 % kPieces + 1) / 100;
      s->Play();
    }
    rt_.Tick(0.02f);
  }
  // A voice that ran out is still in the map, because nothing erases it on its natural end;
  // comparing its end with the clock leaves it out.
  std::multiset<float> Sounding(const std::string& clip) const {
    std::multiset<float> volumes;
    for (auto& [source, voice] : live_)
      if (voice.clip == clip && voice.end > rt_.Time()) volumes.insert(voice.volume);
    return volumes;
  }
  AudioSource* Fresh(float volume) {
    auto* s = rt_.CreateObject("Late Piece")->AddComponent<AudioSource>();
    s->clip = "piece_hit.wav";
    s->volume = volume;
    return s;
  }
  std::map<const void*, Voice> live_;
  std::vector<AudioSource*> sources_;
};

// Of the 80 hits only the four loudest get a voice. The scrambled order makes sure they are chosen
// by volume and not by who played first or last.
TEST_F(VoiceLimit, OnlyTheLoudestHitsOfAFrameSoundWhileEveryPlayIsRecorded) {
  sources_[kPieces]->Play();
  sources_[kPieces + 1]->Play();
  Break();
  EXPECT_EQ(Sounding("piece_hit.wav"), (std::multiset<float>{0.77f, 0.78f, 0.79f, 0.80f}));
  EXPECT_EQ(Sounding("rim_hit.wav").size(), 2u);  // another clip keeps voices of its own
  ASSERT_EQ(audio().Records().size(), static_cast<size_t>(kPieces + 2));
  for (const SoundRecord& r : audio().Records()) EXPECT_EQ(r.action, "play");
  for (AudioSource* s : sources_) EXPECT_TRUE(s->isPlaying());  // the game's clock runs for the silent ones too
}

// A full set of four voices gives one up only to a strictly louder hit: 0.77 changes nothing,
// while 0.9 replaces the 0.77 voice.
TEST_F(VoiceLimit, ALaterHitTakesTheQuietestVoiceOnlyWhenLouderAndEndedVoicesAreFreed) {
  Break();
  Fresh(0.77f)->Play();  // as loud as the quietest: not worth cutting a sound for
  rt_.Tick(0.02f);
  EXPECT_EQ(Sounding("piece_hit.wav"), (std::multiset<float>{0.77f, 0.78f, 0.79f, 0.80f}));
  Fresh(0.9f)->Play();
  rt_.Tick(0.02f);
  EXPECT_EQ(Sounding("piece_hit.wav"), (std::multiset<float>{0.78f, 0.79f, 0.80f, 0.9f}));
  // The 80 hits of the break and both later ones are recorded, including the one that got no
  // voice.
  EXPECT_EQ(audio().Records().size(), static_cast<size_t>(kPieces + 2));

  // The break's voices end after the clip's 0.3 s, the later hit's 0.04 s after them: a quiet hit in between
  // sounds again.
  Run(0.26);
  Fresh(0.05f)->Play();
  rt_.Tick(0.001f);
  EXPECT_EQ(Sounding("piece_hit.wav"), (std::multiset<float>{0.05f, 0.9f}));
}

TEST_F(VoiceLimit, AStopFreesItsVoiceAndARestartKeepsOneVoiceOfItsSource) {
  Break();
  AudioSource* loudest = sources_[kPieces - 1];  // volume 0.80
  loudest->Stop();
  // No tick in between: a stop reaches the backend at once.
  EXPECT_EQ(Sounding("piece_hit.wav"), (std::multiset<float>{0.77f, 0.78f, 0.79f}));
  AudioSource* late = Fresh(0.5f);
  late->Play();
  late->Stop();  // stopped before its frame ended: it never sounds
  // At 0.02 this hit is quieter than every sounding voice, so it can be heard only if the stopped
  // 0.80 left a free voice and the cancelled 0.5 did not take it.
  AudioSource* quiet = Fresh(0.02f);
  quiet->Play();
  rt_.Tick(0.02f);
  EXPECT_EQ(Sounding("piece_hit.wav"), (std::multiset<float>{0.02f, 0.77f, 0.78f, 0.79f}));

  // If a restart counted as a new voice, it would push out the 0.02 one; the unchanged set shows
  // that it does not.
  sources_[kPieces - 2]->Play();  // 0.79 again, from its start
  sources_[kPieces - 2]->Play();
  rt_.Tick(0.02f);
  EXPECT_EQ(Sounding("piece_hit.wav"), (std::multiset<float>{0.02f, 0.77f, 0.78f, 0.79f}));
}

// Writes a silent 16-bit PCM file lasting frames / rate seconds. The numbers are written as they
// lie in memory, so the helper needs a little-endian machine, as WAV does. For 4000 mono frames
// the data is 8000 bytes and the RIFF size 8036.
void WriteWav(const std::filesystem::path& path, int rate, int channels, int frames) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(frames * channels * 2);
  out << "RIFF";
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out << "data";
  u32(bytes);
  std::vector<char> silence(bytes, 0);
  out.write(silence.data(), bytes);
}

TEST(ClipLengths, ReadFromTheFilesWithTheOverrideFolderWinning) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  auto base = std::filesystem::temp_directory_path() / ("carrom-clips-" + std::to_string(::getpid()));
  std::filesystem::create_directories(base / "default");
  std::filesystem::create_directories(base / "override");
  WriteWav(base / "default" / "shot.wav", 8000, 1, 4000);
  WriteWav(base / "default" / "win.wav", 22050, 2, 22050 * 3);
  // 11025 / 44100 is 0.25 s, against 4000 / 8000 = 0.5 s for the default file, so the measured
  // length tells which file was used.
  WriteWav(base / "override" / "shot.wav", 44100, 1, 11025);
  std::ofstream(base / "default" / "broken.wav") << "not a wav";
  AssetFolders::Clear();
  AssetFolders::Add(base / "default");
  setenv(AssetFolders::kOverrideVariable, (base / "override").c_str(), 1);
  {
    Runtime rt;
    AudioSystem& audio = rt.Service<AudioSystem>();
    // Two clips are measured: shot.wav counts once although both folders hold it, and broken.wav
    // does not count.
    EXPECT_EQ(LoadClipLengths(audio), 2);
    EXPECT_NEAR(audio.ClipLength("shot.wav"), 0.25, 1e-9);
    EXPECT_NEAR(audio.ClipLength("win.wav"), 3.0, 1e-9);
    EXPECT_EQ(audio.ClipLength("broken.wav"), 0.5);  // unmeasured clips keep the default length
  }
  // The variable and the folder list belong to the whole process and would carry over into later
  // tests.
  unsetenv(AssetFolders::kOverrideVariable);
  AssetFolders::Clear();
  std::filesystem::remove_all(base);
}

TEST(ClipLengths, EveryGeneratedClipIsMeasured) {
  AssetFolders::Clear();
  AssetFolders::Add(CARROM_ASSET_DIR);
  Runtime rt;
  AudioSystem& audio = rt.Service<AudioSystem>();
  EXPECT_GE(LoadClipLengths(audio), 22);
  for (const char* clip : {"click.wav", "tick.wav", "win.wav", "shot.wav", "pocket_drop.wav"}) {
    // Measures the file a second time, directly, so the system's length is compared with the file
    // and not with a number kept here.
    auto length = WavLength(std::filesystem::path(CARROM_ASSET_DIR) / clip);
    ASSERT_TRUE(length) << clip;
    EXPECT_GT(*length, 0.01) << clip;
    EXPECT_EQ(audio.ClipLength(clip), *length) << clip;
  }
  AssetFolders::Clear();
}

}  // namespace
}  // namespace engine
