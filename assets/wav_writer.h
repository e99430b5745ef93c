#pragma once
// Writes mono 16-bit PCM WAV files.
#include <string>
#include <vector>

namespace assetgen {

// Samples in [-1, 1] (clamped) at `rate` Hz; false if the file cannot be written.
bool write_wav(const std::string& path, const std::vector<float>& samples, int rate);

}  // namespace assetgen
