/*
 * Plays each voice on a free mixer channel and remembers which source holds it. Play first stops
 * what that source was sounding, then takes the chunk from the cache or loads it, and records the
 * channel that Stop will halt.
 */
#include "engine/audio/mixer_backend.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render/asset_folders.h"

namespace engine {

std::unique_ptr<MixerBackend> MixerBackend::Open() {
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warn("audio: no sound device (%s); playing silently", Mix_GetError());
    return nullptr;
  }
  Mix_AllocateChannels(32);
  return std::unique_ptr<MixerBackend>(new MixerBackend());
}

MixerBackend::~MixerBackend() {
  // Channels are halted before their chunks are freed, and the chunks are freed while the mixer is
  // still open.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
}

Mix_Chunk* MixerBackend::Chunk(const std::string& clip) {
  auto it = chunks_.find(clip);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (auto path = AssetFolders::Resolve(clip)) {
    chunk = Mix_LoadWAV(path->c_str());
    if (!chunk) Log::Error("audio: cannot read '%s': %s", path->c_str(), Mix_GetError());
  } else {
    Log::Error("audio: no clip named '%s' in the asset folders", clip.c_str());
  }
  // A failed load is cached as nullptr too, so the error is logged once and later plays of the
  // clip return silently.
  return chunks_[clip] = chunk;
}

void MixerBackend::Play(const Voice& voice) {
  Stop(voice);
  Mix_Chunk* chunk = Chunk(voice.clip);
  if (!chunk) return;
  int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
  if (channel < 0) return;  // every channel busy: this sound is dropped
  // The channel number is known only once playback has started. A volume of 0.5 becomes 64 of 128.
  Mix_Volume(channel, static_cast<int>(Clamp01(voice.volume) * MIX_MAX_VOLUME));
  // The channel may have belonged to a voice that has ended.
  std::erase_if(channels_, [channel](auto& entry) { return entry.second == channel; });
  channels_[voice.source] = channel;
}

// A sound that ends by itself leaves its entry behind until Play reuses the channel.
void MixerBackend::Stop(const Voice& voice) {
  auto it = channels_.find(voice.source);
  if (it == channels_.end()) return;
  Mix_HaltChannel(it->second);
  channels_.erase(it);
}

}  // namespace engine
