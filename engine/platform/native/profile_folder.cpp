#include "engine/platform/profile_folder.h"

#include <cstdlib>

namespace engine::ProfileFolder {

std::filesystem::path Default() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "carrom";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "carrom";
}

void Committed() {}  // the file system keeps what SQLite wrote

}  // namespace engine::ProfileFolder
