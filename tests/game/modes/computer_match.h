#pragma once
// One whole match of the ComputerMatch scene played headless with a computer player on each side (the scene's
// own on the top, a second one on the bottom in place of the person), each with its own seed. Frames are four
// physics steps long, the most one frame runs: the same simulation as at 60 frames a second, sampled less often.
// Every judged shot is kept with the board before it and what it pocketed. Shared by the computer player's
// tests and the matches tool.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/board/piece_template.h"
#include "game/modes/pass_and_play/offline_game_manager.h"
#include "game/modes/computer/board_snapshot.h"
#include "game/modes/computer/computer_player.h"
#include "game/profile/persistent_managers.h"
#include "game/scenes/computer_match_scene.h"

namespace game {

class ComputerMatchRun {
 public:
  static constexpr float kFrame = 4 * engine::Runtime::kFixedDeltaTime;

  // One judged shot: the shot played (none when the turn clock ran out), the pocketed colours in order, and the
  // pieces in play once everything rested.
  struct Result {
    std::optional<ComputerPlayer::PlayedShot> shot;
    std::vector<PuckColor::Color> pocketed;
    std::vector<BoardSnapshot::Piece> rest;
    bool foul = false;
  };

  ComputerMatchRun(ComputerLevel::Id top, ComputerLevel::Id bottom, uint32_t seed) {
    engine::Log::SetEcho(false);
    rt.RegisterScene("ComputerMatch", BuildComputerMatch);
    rt.SetBootstrap(CreatePersistentManagers);
    rt.RunBootstrap();
    rt.LoadSceneNow("ComputerMatch");
    manager = rt.FindObjectOfType<OfflineGameManager>();
    players[0] = rt.FindObjectOfType<ComputerPlayer>();
    players[0]->level = top;
    players[0]->seed = seed * 2 + 1;
    players[1] = rt.CreateObject("BottomComputerPlayer")->AddComponent<ComputerPlayer>();
    players[1]->level = bottom;
    players[1]->side = MatchController::Side::Bottom;
    players[1]->seed = seed * 2 + 2;
    rt.Flush();
  }

  // Plays until game over or `limitSeconds` of game time; true when the match ended.
  bool PlayToGameOver(double limitSeconds) {
    int judged = manager->roundsCompleted();
    size_t played[2] = {0, 0};
    int fouls = 0;
    Result last;
    while (!manager->isGameOver && rt.Time() < limitSeconds) {
      rt.Tick(kFrame);
      if (manager->roundsCompleted() != judged) {
        judged = manager->roundsCompleted();
        last.shot.reset();
        for (int side = 0; side < 2; ++side)
          if (players[side]->played().size() != played[side]) {
            played[side] = players[side]->played().size();
            last.shot = players[side]->played().back();
          }
        last.foul = manager->player.fouls + manager->opponentPlayer.fouls != fouls;
        fouls = manager->player.fouls + manager->opponentPlayer.fouls;
        results.push_back(last);
      }
      // The judgement empties the pocketed list in the frame it runs: the frame before holds the result.
      last.pocketed.clear();
      for (const GoaledPuck& g : manager->goaledColors) last.pocketed.push_back(g.color);
      last.rest = BoardSnapshot::InPlay(manager->pucks);
    }
    return manager->isGameOver;
  }

  // Lays `pieces` out in place of the board's and sets the scores: a position to play from.
  void SetPosition(const std::vector<BoardSnapshot::Piece>& pieces, int bottomScore, int topScore) {
    for (const Puck& p : manager->pucks)
      if (engine::Object* piece = p.piece().Get()) rt.Destroy(piece);
    manager->pucks.clear();
    for (const BoardSnapshot::Piece& p : pieces) {
      engine::Object* piece = rt.Instantiate(PieceTemplate(p.color), {p.at.x, p.at.y});
      manager->pucks.emplace_back(piece->GetComponent<engine::RigidBody2D>(), piece->GetComponent<PuckColor>());
    }
    manager->player.score = bottomScore;
    manager->opponentPlayer.score = topScore;
    rt.Tick(kFrame);  // the old pieces go at the end of a frame
  }

  const ComputerPlayer& Top() const { return *players[0]; }
  const ComputerPlayer& Bottom() const { return *players[1]; }

  engine::Runtime rt;
  engine::Runtime::Scope current{rt};  // the run reads the manager between frames
  OfflineGameManager* manager = nullptr;
  ComputerPlayer* players[2] = {nullptr, nullptr};  // top, bottom
  std::vector<Result> results;  // one per judged shot, in order
};

}  // namespace game
