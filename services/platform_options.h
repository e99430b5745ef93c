#pragma once
// The harness options of the local providers: --social FILE and --ads FILE (their JSON settings, README "Social
// network and adverts") and --link URL (the link that opened the game). Given any of them, the start hook
// installs the configured local providers into the runtime's Platform.
#include "engine/harness/harness.h"

namespace services {

void AddPlatformOptions(engine::HarnessHooks& hooks);

}  // namespace services
