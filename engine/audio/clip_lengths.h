#pragma once
// Reads the length of every WAV file in the asset folders into the AudioSystem, so a silent run keeps the true
// playing time of each clip (a file in the override folder wins over the default set's).
#include <filesystem>
#include <optional>

namespace engine {

class AudioSystem;

// Seconds of sound in a WAV file, or nullopt when it cannot be read.
std::optional<double> WavLength(const std::filesystem::path& path);
// Returns how many clips were measured.
int LoadClipLengths(AudioSystem& audio);

}  // namespace engine
