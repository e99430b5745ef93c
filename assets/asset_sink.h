#pragma once
// The generator's output folder: each save writes one finished file under its manifest name. Safe to use from
// several threads; failures are logged and remembered so the run can end with an error.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <vector>

#include "canvas.h"

namespace assetgen {

class AssetSink {
 public:
  explicit AssetSink(std::filesystem::path dir) : dir_(std::move(dir)) {}

  void save(std::string_view name, const Canvas& image);
  void save(std::string_view name, const std::vector<float>& samples);  // mono, 44.1 kHz
  void copy(const std::filesystem::path& from, std::string_view name);
  // Logs that `name` could not be made and marks the run as failed.
  void fail(std::string_view name, std::string_view why);
  bool ok() const { return ok_; }

 private:
  std::filesystem::path dir_;
  std::atomic<bool> ok_ = true;
  std::mutex log_;
};

}  // namespace assetgen
