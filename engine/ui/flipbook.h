#pragma once
// A picture that turns through its frames: while enabled, the Image on its object shows frames[i], one after the
// other every frameSeconds of game time, round and round (a waiting or searching animation). Disabling it stops
// it on the frame it shows.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Flipbook : public Component {
 public:
  CARROM_COMPONENT("Flipbook")

  std::vector<std::string> frames;
  float frameSeconds = 0.15f;

  int frame() const { return frame_; }

  void OnEnable() override;
  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  void Show();
  int frame_ = 0;
  double shownAt_ = 0;
};

}  // namespace engine
