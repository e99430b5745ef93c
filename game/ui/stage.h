#pragma once
// What a scene is seen through and against: the "Main Camera" (tagged MainCamera, the default view of the
// board, its half-height chosen by the screen's aspect) and a backdrop picture centred behind everything,
// stretched to the screen and showing the chosen city (AspectRationHandler, BackgroundColorHandler). A scene that
// makes them at different points of its build (object ids follow creation order) calls this once for each,
// switching the other off.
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
  int backdropOrder = 0;
};

void Stage(engine::Runtime& rt, const StageDef& def = {});

}  // namespace game::ui
