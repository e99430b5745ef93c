/*
 * Keeps an ordered list of folders and answers a name with the first regular file found along it.
 * Nothing is cached: each lookup reads the environment variable again and probes the disk, so a
 * folder added later counts from the next Resolve.
 */
#include "engine/render/asset_folders.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

std::vector<std::filesystem::path>& Folders() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}

}  // namespace

void AssetFolders::Add(const std::filesystem::path& folder) {
  auto& f = Folders();
  if (std::find(f.begin(), f.end(), folder) == f.end()) f.push_back(folder);
}

void AssetFolders::AddBesideExecutable(const std::string& sub) {
  if (char* base = SDL_GetBasePath()) {
    Add(std::filesystem::path(base) / sub);
    SDL_free(base);
  }
}

void AssetFolders::Clear() { Folders().clear(); }

std::vector<std::filesystem::path> AssetFolders::SearchOrder() {
  std::vector<std::filesystem::path> order;
  // A variable set to an empty string counts as unset.
  if (const char* over = std::getenv(kOverrideVariable); over && *over) order.emplace_back(over);
  for (auto& f : Folders()) order.push_back(f);
  return order;
}

std::optional<std::filesystem::path> AssetFolders::Resolve(const std::string& name) {
  if (name.empty()) return std::nullopt;
  std::error_code ec;
  for (auto& folder : SearchOrder()) {
    auto path = folder / name;
    // The error_code form makes a folder that cannot be read a miss rather than an exception, and
    // the search moves on.
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return std::nullopt;
}

}  // namespace engine
