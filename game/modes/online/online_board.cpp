#include "game/modes/online/online_board.h"

#include "game/board/board_controller.h"

namespace game {

OnlineBoard* OnlineBoard::Of(const engine::Runtime& rt) { return dynamic_cast<OnlineBoard*>(BoardController::Of(rt)); }

}  // namespace game
