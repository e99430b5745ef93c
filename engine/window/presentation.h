#pragma once
// Adds what players see and hear to the harness: the live window loop, the `--screenshot FILE` option (a PNG of
// the last frame when the run ends), the script verbs `click NAME` (press, and release one frame later, at the
// centre of the UI element of that object name) and `screenshot FILE` (a PNG of that frame), and the true clip
// lengths for silent runs. Call before RunHarness.
#include "engine/harness/harness.h"

namespace engine {

void InstallPresentation(HarnessHooks& hooks);

}  // namespace engine
