#include "game/profile/vibration.h"

#include "engine/platform/device.h"
#include "game/profile/profile_keys.h"

namespace game {
namespace {

int vibrations = 0;

}  // namespace

bool Vibration::Vibrate() {
  if (keys::kVibrate.Get() != 1) return false;
  ++vibrations;
  engine::Device::Vibrate();
  return true;
}

int Vibration::Count() { return vibrations; }

}  // namespace game
