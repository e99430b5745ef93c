/*
 * Each writer joins the name to the output folder and passes any failure to fail, so one bad file
 * marks the run without stopping it.
 */
#include "asset_sink.h"

#include <SDL.h>

#include <iostream>
#include <string>

#include "synth.h"
#include "wav_writer.h"

namespace assetgen {

void AssetSink::save(std::string_view name, const Canvas& image) {
  if (!image.save_png((dir_ / name).string())) fail(name, SDL_GetError());
}

void AssetSink::save(std::string_view name, const std::vector<float>& samples) {
  if (!write_wav((dir_ / name).string(), samples, kSampleRate)) fail(name, "cannot write file");
}

void AssetSink::copy(const std::filesystem::path& from, std::string_view name) {
  std::error_code error;
  std::filesystem::copy_file(from, dir_ / name, std::filesystem::copy_options::overwrite_existing, error);
  if (error) fail(name, error.message());
}

void AssetSink::fail(std::string_view name, std::string_view why) {
  ok_ = false;
  // ok_ is atomic and set outside the lock; the mutex keeps messages from parallel jobs from
  // mixing.
  std::lock_guard lock(log_);
  std::cerr << "carrom-assetgen: " << name << ": " << why << '\n';
}

}  // namespace assetgen
