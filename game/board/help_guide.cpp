/*
 * Looks the guide up anew at each call, keeping no pointer.
 */
#include "game/board/help_guide.h"

#include "engine/core/runtime.h"

namespace game {

HelpGuide* HelpGuide::Of(const engine::Runtime& rt) { return rt.FindObjectOfType<HelpGuide>(); }

}  // namespace game
