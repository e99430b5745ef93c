/*
 * Polls the device's last notice every frame, so it expires without a timer.
 */
#include "game/match/share_notice.h"

#include "engine/core/runtime.h"
#include "engine/platform/device.h"
#include "engine/ui/text.h"

namespace game {

void ShareNotice::Update() {
  auto* text = GetComponent<engine::Text>();
  if (!text) return;
  const auto& notice = engine::Device::LastNotice();
  // A missing notice counts as expired.
  const double age = notice ? runtime().Time() - notice->time : seconds;
  text->text = notice && age >= 0 && age < seconds ? notice->text : "";
}

}  // namespace game
