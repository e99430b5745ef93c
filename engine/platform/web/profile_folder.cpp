#include "engine/platform/profile_folder.h"

#include <emscripten.h>

namespace engine::ProfileFolder {

std::filesystem::path Default() { return "/profile"; }

void Committed() {
  EM_ASM(if (Module.carromSaveProfile) Module.carromSaveProfile(););
}

}  // namespace engine::ProfileFolder
