#pragma once
// The tutorial's placement slider, on the knob object (touches find the knob by its name). Dragging the knob
// moves it between the x of `leftEnd` and `rightEnd` and moves the striker to the same x on the base line marked
// by `strikerPosition`, at any time: there is no turn to wait for, no glide back and nothing to send. Every frame
// of a drag first tells the guide (HideDragHelp); letting go after a drag tells it again (ShowDragHelp).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class AudioSource;
}

namespace game {

class HelpGuide;

class HelpStrikerMover : public engine::Component {
 public:
  CARROM_COMPONENT("HelpStrikerMover")

  // Set in the scene.
  engine::Object* leftEnd = nullptr;
  engine::Object* rightEnd = nullptr;
  engine::Object* strikerPosition = nullptr;
  engine::Object* striker = nullptr;

  engine::AudioSource* source = nullptr;
  bool isDragging = false;
  engine::Vec3 lastMovement{};
  HelpGuide* helpManager = nullptr;

  void Awake() override;
  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  void Drag();
};

}  // namespace game
