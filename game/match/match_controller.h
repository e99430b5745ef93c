#pragma once
// The shared core of a board match's controller, which every mode's driver derives from. It answers the board's
// reports (BoardController), keeps the rule state (MatchRules) and carries a verdict out on this device's board
// and HUD (MatchEffects): pieces flying to the score icons, penalty pieces, the queen slot, the texts. It also
// lays the board out, runs the turn clock and answers the match buttons. It owns the turn flag `isPlayerTurn`:
// nothing else writes it. What differs by mode — who shoots, the scores, the turn cycle, the end — is the
// driver's, through the hooks below.
//
// A shot, as the board reports it: MayPull() lets the striker be grabbed; ShotReleased() clears the turn flag
// and stops the clock; pockets report Pocketed(); the watcher reports ShotSettled(delay) once everything rests,
// and StrikerHome() when a striker's glide to its base line ends (the turn flag is set again).
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/template.h"
#include "engine/render/color.h"
#include "game/board/board_controller.h"
#include "game/board/carrom_coin.h"
#include "game/match/match_hud.h"
#include "game/match/match_rules.h"
#include "game/match/turn_clock.h"

namespace engine {
class Object;
class CircleCollider2D;
class Image;
}  // namespace engine

namespace game {

class StrikerMover;
class OfflineStrikerAnimator;

class MatchController : public BoardController, public MatchRules, protected MatchEffects {
 public:
  enum class Side { Bottom, Top };  // the bottom player's HUD side is the left one

  static constexpr const char* kShareText = "I'm playing Tivoly.\nDownload today and join me!\n";

  // Set in the scene.
  std::vector<CarromCoin*> puckPositions;
  engine::Object* playerStriker = nullptr;    // bottom
  engine::Object* opponentStriker = nullptr;  // top
  engine::Color enabledColor = engine::Color::White();
  engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  engine::Template whitePuck, blackPuck, redPuck;  // pieces put onto the board at run time
  engine::Template redPuckOffline;                 // the queen copy that waits in a queen slot
  MatchHud hud;
  std::string shareUrl;  // the game's share link, appended to the share text

  // Taken from the scene objects "strikerMoverDown" / "strikerMoverUp" on creation.
  StrikerMover* downStrikerMover = nullptr;
  StrikerMover* upStrikerMover = nullptr;
  // Filled by the layout.
  OfflineStrikerAnimator* playerStrikerAnimator = nullptr;
  OfflineStrikerAnimator* opponentStrikerAnimator = nullptr;

  bool isPlayerTurn = true;  // the striker may be placed, aimed and shot now
  bool isGameOver = false;
  TurnClock clock;
  engine::Image* currentLoader = nullptr;  // the shooting side's loader; none once the match is over
  engine::ObjectRef queenPuck;             // the queen copy in a queen slot while it waits for cover

  bool started() const { return started_; }

  // Board operations of a verdict, on this device.
  void DestroyPuck(engine::Object* piece);
  void MoveStrikerHandlerToCenter();
  void ShowFoulMessage();

  // Buttons.
  virtual void OnQuitClicked();  // the online match writes the give-up texts
  void OnCancelQuitClicked();
  // The back key: opens the quit dialog, or closes it when it is open (as Back closes a dialog on a phone).
  void OnBackKey();
  void LeaveAndGoHome();
  virtual void GoBackToMenu();  // the online match leaves its room first
  virtual void ShareScore();  // the online match shares its own text
  virtual void CurtainClosed() { hud.ShowEndButtons(); }

  // BoardController.
  bool InCharge() const override { return started_; }
  bool MayPlaceStriker(const engine::CircleCollider2D* strikerCollider) const override;
  bool MayPull(const engine::Object& striker) const override;
  void ShotReleased(engine::Object& striker) override;
  void Pocketed(engine::Object* object, PuckColor::Color color) override;
  void StrikerHome(engine::Object& striker) override;
  bool AnyPieceMoving() const override;

  void Awake() override;

 protected:
  // The side whose player shoots now.
  virtual Side ShootingSide() const = 0;
  // The quit dialog opened or closed; a mode that can pause does it here.
  virtual void QuitDialogShown(bool /*shown*/) {}
  StrikerMover* ShootingMover() const { return OnBottom() ? downStrikerMover : upStrikerMover; }
  engine::Object* ShootingStriker() const { return OnBottom() ? playerStriker : opponentStriker; }
  OfflineStrikerAnimator* ShootingAnimator() const {
    return OnBottom() ? playerStrikerAnimator : opponentStrikerAnimator;
  }

  // Layout: the pieces at their slots and the bottom striker, then the top one, each with the picture of the
  // striker equipped on this device.
  void InstantiatePucks();
  void InstantiateOpponetStriker();
  void SetSliderEnabled(StrikerMover* mover, bool enabled);
  // The clock of the shooting side's turn; true in the frame its time runs out (the turn flag is then cleared).
  bool TickTurnClock();
  // The turn ends unshot: the striker may not be pulled while the turn passes, and a pull under the finger ends.
  void EndTurnUnshot();
  void MarkStarted() { started_ = true; }

  // MatchEffects: the board and HUD parts, on this device. A driver adds its own state and turn cycle.
  void ShowFoul(const char*) override { ShowFoulMessage(); }
  void ReturnToCentre(engine::Object& piece) override;
  void TakeQueenForCover(engine::Object& queen) override { DestroyPuck(&queen); }
  void RespawnQueen(const char* text) override;
  void ShowQueenCovered(const char* text) override;
  void CentreShooterHandle() override { MoveStrikerHandlerToCenter(); }
  // A new piece of the shooter's colour comes onto the board.
  void PutPenaltyPiece(PuckColor::Color color);
  // Binds a striker to its slider and watcher, with the picture of striker `strikerIndex`.
  void PrepareStriker(engine::Object* striker, StrikerMover* mover, OfflineStrikerAnimator*& animator,
                      int strikerIndex);
  engine::Vec3 BoardPointOf(const engine::Object* hudElement) const;
  // Where a piece put back goes: the free spot nearest the centre.
  engine::Vec3 ReturnSpotFor(const engine::Object& piece) const;

 private:
  bool OnBottom() const { return ShootingSide() == Side::Bottom; }
  // The shooting striker stands on its base line and the turn flag is set.
  bool ShooterReady(const engine::Object* striker) const;
  // A new piece at the shooting side's slider handle, sent to the board centre and entered in the board list.
  void PutPieceOnBoard(const engine::Template& piece);

  bool started_ = false;
  int strikerIndex_ = 0;
};

}  // namespace game
