#pragma once
// The game's UI kit in one include: each element is built from a definition struct whose defaults are the
// game's look, so a scene builder names only what differs, e.g.
//   ui::Button(canvas, {.name = "home", .place = ui::Centred({235, 940}, {380, 130}), .label = "HOME",
//                       .onClick = [&manager] { manager.LeaveAndGoHome(); }});
// Every builder makes its objects under `parent` at once, in the order its header describes.
#include "game/ui/button.h"
#include "game/ui/dialog.h"
#include "game/ui/image.h"
#include "game/ui/input_field.h"
#include "game/ui/list.h"
#include "game/ui/palette.h"
#include "game/ui/place.h"
#include "game/ui/scroll_panel.h"
#include "game/ui/stage.h"
#include "game/ui/text.h"
#include "game/ui/toggle.h"
