/*
 * Takes the ring's fill from the fraction of the current second, so 12.25 seconds shows a quarter
 * ring.
 */
#include "game/menu/busy_indicator.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/ui/image.h"

namespace game {

void BusyIndicator::Update() {
  if (auto* ring = GetComponent<engine::Image>()) {
    ring->filled = true;
    ring->fillAmount = static_cast<float>(std::fmod(runtime().Time(), 1.0));
  }
}

}  // namespace game
