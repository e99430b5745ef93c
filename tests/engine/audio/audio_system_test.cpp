#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_lengths.h"
#include "engine/core/runtime.h"
#include "engine/render/asset_folders.h"

namespace engine {
namespace {

class SilentAudio : public ::testing::Test {
 protected:
  SilentAudio() {
    source_ = rt_.CreateObject("Speaker")->AddComponent<AudioSource>();
    rt_.Flush();
    audio().SetClipLength("tick.wav", 1.0);
  }
  AudioSystem& audio() { return rt_.Service<AudioSystem>(); }
  void Run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 50 + 0.5); i < n; ++i) rt_.Tick(0.02f);
  }
  Runtime rt_;
  AudioSource* source_;
};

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
  auto base = std::filesystem::temp_directory_path() / ("carrom-clips-" + std::to_string(::getpid()));
  std::filesystem::create_directories(base / "default");
  std::filesystem::create_directories(base / "override");
  WriteWav(base / "default" / "shot.wav", 8000, 1, 4000);
  WriteWav(base / "default" / "win.wav", 22050, 2, 22050 * 3);
  WriteWav(base / "override" / "shot.wav", 44100, 1, 11025);
  std::ofstream(base / "default" / "broken.wav") << "not a wav";
  AssetFolders::Clear();
  AssetFolders::Add(base / "default");
  setenv(AssetFolders::kOverrideVariable, (base / "override").c_str(), 1);
  {
    Runtime rt;
    AudioSystem& audio = rt.Service<AudioSystem>();
    EXPECT_EQ(LoadClipLengths(audio), 2);
    EXPECT_NEAR(audio.ClipLength("shot.wav"), 0.25, 1e-9);
    EXPECT_NEAR(audio.ClipLength("win.wav"), 3.0, 1e-9);
    EXPECT_EQ(audio.ClipLength("broken.wav"), 0.5);  // unmeasured clips keep the default length
  }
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
    auto length = WavLength(std::filesystem::path(CARROM_ASSET_DIR) / clip);
    ASSERT_TRUE(length) << clip;
    EXPECT_GT(*length, 0.01) << clip;
    EXPECT_EQ(audio.ClipLength(clip), *length) << clip;
  }
  AssetFolders::Clear();
}

}  // namespace
}  // namespace engine
