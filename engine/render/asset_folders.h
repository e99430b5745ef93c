#pragma once
// Where asset files (PNG, WAV, TTF) are found by name. A file in the folder named by the environment variable
// CARROM_ASSETS_OVERRIDE wins; otherwise the registered folders are tried in the order they were added (the game
// adds the folder next to its executable and the build's generated set). Process-wide; set up before the first
// load and read from the main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AssetFolders {
 public:
  static constexpr const char* kOverrideVariable = "CARROM_ASSETS_OVERRIDE";

  static void Add(const std::filesystem::path& folder);  // ignored when already listed
  // Adds `sub` inside the folder that holds the running executable.
  static void AddBesideExecutable(const std::string& sub);
  static void Clear();
  // The override folder (when set) followed by the registered ones.
  static std::vector<std::filesystem::path> SearchOrder();
  // The first existing file of that name, or nullopt.
  static std::optional<std::filesystem::path> Resolve(const std::string& name);
};

}  // namespace engine
