/*
 * Ties the wake request to the component's enabled state, so disabling it gives the request back.
 */
#include "game/menu/screen_manager.h"

#include "engine/platform/device.h"

namespace game {

void ScreenManager::OnEnable() { engine::Device::KeepAwake(true); }
void ScreenManager::OnDisable() { engine::Device::KeepAwake(false); }

}  // namespace game
