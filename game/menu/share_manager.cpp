/*
 * Starts a coroutine for each shared text, which waits for the end of the frame before it calls
 * the device.
 */
#include "game/menu/share_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/published_fields.h"
#include "engine/platform/device.h"

namespace game {
namespace {

// The strings are taken by value because the coroutine outlives the caller's references once it
// suspends.
engine::Routine Share(std::string message, std::string subject) {
  co_await engine::EndOfFrame();
  engine::Device::ShareText(message, subject);
}

}  // namespace

ShareManager* ShareManager::insatnce = nullptr;

ShareManager::~ShareManager() {
  // A newer instance may have taken the pointer already, and then it must stay.
  if (insatnce == this) insatnce = nullptr;
}

void ShareManager::ShareAndroidText(const std::string& message) { StartCoroutine(Share(message, subject)); }

CARROM_PUBLISH(ShareManager, CARROM_FIELD(subject))

}  // namespace game
