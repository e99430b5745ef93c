/*
 * Walks the asset folders in search order, loads each WAV to work out its duration and hands that
 * to the AudioSystem under the file name, the first file found with a name being the one used.
 */
#include "engine/audio/clip_lengths.h"

#include <SDL.h>

#include <set>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/render/asset_folders.h"

namespace engine {

std::optional<double> WavLength(const std::filesystem::path& path) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) return std::nullopt;
  SDL_FreeWAV(data);
  // A frame is one sample per channel: 16-bit stereo takes 4 bytes, so 176400 bytes at 44100 Hz
  // last 1 second.
  double frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8.0 * spec.channels;
  if (frameBytes <= 0 || spec.freq <= 0) return std::nullopt;
  return bytes / frameBytes / spec.freq;
}

int LoadClipLengths(AudioSystem& audio) {
  std::set<std::string> seen;
  int measured = 0;
  std::error_code ec;
  for (const auto& folder : AssetFolders::SearchOrder()) {
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
      const auto& path = it->path();
      // The name is recorded before measuring, so an unreadable file still hides its namesakes in
      // later folders.
      if (path.extension() != ".wav" || !seen.insert(path.filename().string()).second) continue;
      if (auto length = WavLength(path)) {
        audio.SetClipLength(path.filename().string(), *length);
        ++measured;
      } else {
        Log::Warn("audio: cannot measure '%s': %s", path.c_str(), SDL_GetError());
      }
    }
  }
  return measured;
}

}  // namespace engine
