#include "engine/ui/button.h"

#include "engine/core/published_fields.h"

namespace engine {

void Button::Click() {
  ++clicks_;
  // A listener may add listeners (or destroy the scene); run the ones present when the click happened.
  auto listeners = onClick;
  for (auto& listener : listeners)
    if (listener) listener();
}

Color Button::CurrentTint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

CARROM_PUBLISH(Button, CARROM_FIELD(interactable), Field("clicks", &Button::clicks_))

}  // namespace engine
