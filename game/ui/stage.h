#pragma once
// What a scene is seen through and against: the "Main Camera" (tagged MainCamera, the default view of the
// board) and a backdrop picture centred behind everything. A scene that makes them at different points of its
// build (object ids follow creation order) calls this once for each, switching the other off.
#include <string>
#include <string_view>

#include "assets/asset_names.h"

namespace engine {
class Runtime;
}

namespace game::ui {

struct StageDef {
  bool camera = true;
  bool backdrop = true;
  std::string backdropName = "Backdrop";
  std::string_view backdropSprite = assets::kBackgrounds[0];
  float backdropScale = 1.05f;  // the picture a little larger than the screen, so no edge shows
  int backdropOrder = 0;
};

void Stage(engine::Runtime& rt, const StageDef& def = {});

}  // namespace game::ui
