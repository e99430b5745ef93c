#include "engine/ui/flipbook.h"

#include <nlohmann/json.hpp>

#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"

namespace engine {

void Flipbook::OnEnable() {
  shownAt_ = runtime().Time();
  Show();
}

void Flipbook::Update() {
  if (frames.empty() || runtime().Time() - shownAt_ < frameSeconds) return;
  shownAt_ = runtime().Time();
  frame_ = (frame_ + 1) % static_cast<int>(frames.size());
  Show();
}

void Flipbook::Show() {
  if (frames.empty()) return;
  if (auto* image = GetComponent<Image>()) image->sprite = frames[static_cast<size_t>(frame_) % frames.size()];
}

CARROM_PUBLISH(Flipbook, Field("frame", &Flipbook::frame_), CARROM_FIELD(frameSeconds))

}  // namespace engine
