/*
 * Builds the ordinary two-player match, then gives its top side to a ComputerPlayer and stops that
 * side's striker and slider from taking touch.
 */
#include "game/scenes/computer_match_scene.h"

#include <string>

#include "engine/core/runtime.h"
#include "game/board/striker_aim.h"
#include "game/board/striker_mover.h"
#include "game/modes/pass_and_play/offline_game_manager.h"
#include "game/modes/computer/computer_player.h"
#include "game/profile/profile_keys.h"
#include "game/scenes/match_hud.h"

namespace game {

void BuildComputerMatch(engine::Runtime& rt) {
  BuildPassAndPlayMatch(rt);
  auto* manager = rt.FindObjectOfType<OfflineGameManager>();
  // Without a manager the scene stays as built, and the match count is not advanced.
  if (!manager) return;
  const ComputerLevel& level = ComputerLevel::FromStored(keys::kComputerLevel.Get());
  manager->player1Name = "You";
  manager->player2Name = "Computer (" + std::string(level.name) + ")";
  manager->opponentStriker->GetComponent<StrikerAim>()->touchable = false;
  rt.Find("strikerMoverUp")->GetComponent<StrikerMover>()->touchable = false;
  auto* computer = rt.CreateObject("ComputerPlayer")->AddComponent<ComputerPlayer>();
  computer->level = level.id;
  computer->side = MatchController::Side::Top;
  // Each match its own seed, from a count of the profile's: the same profile and run give the same play.
  const int matches = keys::kComputerMatches.Get();
  keys::kComputerMatches.Set(matches + 1);
  // Unsigned arithmetic wraps at 32 bits: count 0 gives 0x9e3779b9, count 1 gives 0x3c6ef372.
  computer->seed = 0x9e3779b9u * static_cast<uint32_t>(matches + 1);
}

}  // namespace game
