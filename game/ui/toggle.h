#pragma once
// An on/off switch of the UI kit: a picture of its state that flips on each click and tells its listeners the
// new state. Set() shows a state chosen by the game (e.g. a stored setting) and tells the listeners only when
// the state changes. The sprites are the generated switch pictures unless a definition names others.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_names.h"
#include "engine/core/component.h"
#include "game/ui/place.h"

namespace engine {
class Image;
}

namespace game::ui {

class ToggleSwitch : public engine::Component {
 public:
  CARROM_COMPONENT("Toggle")

  std::string onSprite, offSprite;
  engine::Image* image = nullptr;  // shows the state
  std::vector<std::function<void(bool)>> onValueChanged;

  bool isOn() const { return on_; }
  void Set(bool on);  // shows `on`; tells the listeners when it differs from the state before
  void Flip() { Set(!on_); }

  void Publish(nlohmann::json& fields) const override;

 private:
  bool on_ = false;
};

struct ToggleDef {
  std::string name{};
  Place place{};
  bool isOn = false;
  std::string_view onSprite = assets::kToggleOn;
  std::string_view offSprite = assets::kToggleOff;
  std::function<void(bool)> onValueChanged{};
};

ToggleSwitch* Toggle(engine::Object* parent, const ToggleDef& def);

}  // namespace game::ui
