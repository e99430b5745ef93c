#include "game/scenes/computer_match_scene.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "game/board/striker_aim.h"
#include "game/board/striker_mover.h"
#include "game/modes/pass_and_play/offline_game_manager.h"
#include "game/modes/computer/computer_player.h"
#include "game/profile/profile_keys.h"
#include "game/scenes/match_hud.h"

namespace game {

namespace {
// The person plays from the top: the board turns to face them, and what the HUD draws on the board layer keeps
// its place on the turned screen.
void FaceTheTop(engine::Runtime& rt, OfflineGameManager& manager) {
  if (engine::Camera* camera = engine::Camera::main()) camera->object()->SetRotation(180);
  for (engine::Object* o : {rt.Find("LeftQueenSlotDisc"), rt.Find("RightQueenSlotDisc"), manager.hud.gameOverPartilce})
    if (o) {
      o->SetPosition(o->Position() * -1.0f);
      o->SetRotation(180);
    }
}
}  // namespace

void BuildComputerMatch(engine::Runtime& rt) {
  BuildPassAndPlayMatch(rt);
  auto* manager = rt.FindObjectOfType<OfflineGameManager>();
  if (!manager) return;
  const ComputerLevel& level = ComputerLevel::FromStored(keys::kComputerLevel.Get());
  const std::string computerName = "Computer (" + std::string(level.name) + ")";
  // A rematch swaps the sides: the computer plays White from the bottom and begins.
  const bool swapped = manager->sidesSwapped;
  manager->player1Name = swapped ? computerName : "You";
  manager->player2Name = swapped ? "You" : computerName;
  (swapped ? manager->playerStriker : manager->opponentStriker)->GetComponent<StrikerAim>()->touchable = false;
  rt.Find(swapped ? "strikerMoverDown" : "strikerMoverUp")->GetComponent<StrikerMover>()->touchable = false;
  auto* computer = rt.CreateObject("ComputerPlayer")->AddComponent<ComputerPlayer>();
  computer->level = level.id;
  computer->side = swapped ? MatchController::Side::Bottom : MatchController::Side::Top;
  // Each match its own seed, from a count of the profile's: the same profile and run give the same play.
  const int matches = keys::kComputerMatches.Get();
  keys::kComputerMatches.Set(matches + 1);
  computer->seed = 0x9e3779b9u * static_cast<uint32_t>(matches + 1);
  if (swapped) FaceTheTop(rt, *manager);
}

}  // namespace game
