#pragma once
// ShareManager: hands a text to the device's share sheet, with `subject` as its subject line, at the end of the
// current frame. On a desktop the device copies it to the clipboard and raises a notice. The game learns nothing
// of where it went. One per menu scene, reached through `insatnce` while it lives.
#include <string>

#include "engine/core/component.h"

namespace game {

class ShareManager : public engine::Component {
 public:
  CARROM_COMPONENT("ShareManager")

  static ShareManager* insatnce;
  std::string subject = "Subject text";

  void ShareRoomId(const std::string& message) { ShareAndroidText(message); }
  void ShareAndroidText(const std::string& message);

  void Awake() override { insatnce = this; }
  ~ShareManager() override;
  void Publish(nlohmann::json& fields) const override;
};

}  // namespace game
