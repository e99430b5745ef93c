#include "engine/ui/button.h"

#include <nlohmann/json.hpp>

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

void Button::Publish(nlohmann::json& fields) const {
  fields["interactable"] = interactable;
  fields["clicks"] = clicks_;
}

}  // namespace engine
