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

  // The board and HUD side of each effect of a verdict, on this device: the only code for it in every mode (a
  // mode adds its own rule state; online, each device runs these on the calls it receives). `left` is the HUD
  // side of the player concerned.
  void ApplyFoul(const std::string& detail);  // the foul panel with its text, and the foul sound
  // The piece glides to `spot`, passing through the rim and the pieces until it lies there.
  void ApplyReturn(engine::Object& piece, engine::Vec3 spot);
  // A credited piece flies from `at` to the score icon of its colour's side and that side shows `score`: the
  // piece itself when this device still has it (`piece`), else a copy of its colour made here.
  void ApplyCredit(engine::Object* piece, PuckColor::Color colour, engine::Vec3 at, bool left, int score);
  // A copy of the queen goes from `at` to the side's queen slot, where it waits for cover.
  void ApplyQueenTaken(engine::Vec3 at, bool left);
  void ApplyLostPoint(bool left, int score);
  // The waiting queen came back: the side shows `text` and its queen slot empties.
  void ApplyQueenBack(bool left, const char* text);
  void DropQueenCopy();
  void ApplyQueenCovered(bool left, const char* text);
  void MoveStrikerHandlerToCenter();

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

  // MatchEffects: carried out on this device at once. A driver adds its own state and turn cycle, or sends them.
  void ShowFoul(const char* detail) override { ApplyFoul(detail); }
  void ReturnToCentre(engine::Object& piece) override { ApplyReturn(piece, ReturnSpotFor(piece)); }
  void TakeQueenForCover(engine::Object& queen) override;
  void RespawnQueen(const char* text) override;
  void ShowQueenCovered(const char* text) override { ApplyQueenCovered(OnBottom(), text); }
  void CentreShooterHandle() override { MoveStrikerHandlerToCenter(); }
  // The credited piece leaves the board list and flies to its side's icon.
  void CreditOnBoard(engine::Object& piece, bool left, int score);
  // A new piece of that colour at the shooting side's slider handle (PieceEntry), sent to the board centre.
  void PutPieceOnBoard(PuckColor::Color color);
  engine::Vec3 PieceEntry() const;
  // Makes a piece of that colour at `at` and enters it in the board list: here, or over the network.
  virtual engine::Object* CreatePiece(PuckColor::Color color, engine::Vec3 at);
  const engine::Template& TemplateOf(PuckColor::Color color) const;
  // Binds a striker to its slider and watcher, with the picture of striker `strikerIndex`.
  void PrepareStriker(engine::Object* striker, StrikerMover* mover, OfflineStrikerAnimator*& animator,
                      int strikerIndex);
  engine::Vec3 BoardPointOf(const engine::Object* hudElement) const;
  // Where a piece put back goes: the free spot nearest the centre.
  engine::Vec3 ReturnSpotFor(const engine::Object& piece) const;
  bool OnBottom() const { return ShootingSide() == Side::Bottom; }

 private:
  // The shooting striker stands on its base line and the turn flag is set.
  bool ShooterReady(const engine::Object* striker) const;

  bool started_ = false;
  int strikerIndex_ = 0;
};

}  // namespace game
