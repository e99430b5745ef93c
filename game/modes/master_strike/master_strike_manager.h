#pragma once
// The driver of the daily challenge scene "MasterStrikeMatch": three pieces stand at spots drawn from three
// candidate lists, and the player has three strikes to pocket them. It answers the board as its
// BoardController and judges by the challenge's own rules: a pocketed piece counts, a pocketed striker is no
// foul, and after every strike the reward by pieces pocketed so far is set, a strike is used up and the end is
// tested. It keeps its own turn flag: set at start, cleared by the release, set again when the striker is back.
//
// A free play can start once every 24 hours (cool_down.h). The moment it starts is stored at once under
// "master_strike_time", so leaving in the middle does not give the play back. The reward is paid to the profile
// in the one write that the end of the play makes, before its panel shows: leaving the panel, the back key or a
// crash after that write cannot lose it, and nothing pays it twice.
//
// States: Waiting (the countdown runs, live, in `timer`) -> Ready (help panel with the play button) -> Playing
// (PlayFree) -> Finished (strikes used up or all pieces pocketed: reward panel, or the end panel when nothing
// was pocketed). The home button and the back key lead to "menu" at any time; PlayAgain reloads the scene.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/render/color.h"
#include "game/board/board_controller.h"
#include "game/modes/master_strike/cool_down.h"
#include "game/modes/master_strike/reward.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class OfflineStriker;
class StrikerMover;

class MasterStrikeManager : public BoardController {
 public:
  CARROM_COMPONENT("MasterStrikeManager")

  enum class State { Waiting, Ready, Playing, Finished };

  // Set in the scene.
  std::vector<engine::Vec3> firstPucks, secondPucks, thirdPucks;  // candidate spots of each piece
  engine::Template puck;
  engine::Object* playerStriker = nullptr;
  StrikerMover* strikerMoverDown = nullptr;
  std::vector<engine::Image*> chanceSprites;  // one icon per strike, greyed from the last as strikes are used
  engine::Color chanceUnAvaibale{0.3f, 0.3f, 0.3f, 0.6f};
  engine::Object* helpPanel = nullptr;          // the rules, the reward table and the play button
  engine::Object* timerPanel = nullptr;         // the countdown while the challenge is not ready
  engine::Object* rewardedPanel = nullptr;      // what the play earned, with the collect button
  engine::Object* overflowInfoPanel = nullptr;  // the reward table over the board during a play
  engine::Object* endPanel = nullptr;           // play again and home, once the play is over
  engine::Text* helpMessage = nullptr;
  engine::Text* timer = nullptr;
  engine::Text* clockNotice = nullptr;  // shown under the countdown while the device clock is behind
  engine::Text* rewardMessage = nullptr;
  engine::Image* rewardIcon = nullptr;
  engine::Text* endMessage = nullptr;
  // The reward table's amounts for all three, two and one pieces: in the help panel, and in the overlay.
  std::vector<engine::Text*> rewardTableTexts, overlayTexts;
  std::string coinIcon, gemIcon;  // sprites of the reward icon

  // Run-time state.
  std::vector<engine::ObjectRef> pucks;  // the placed pieces
  int chance = 0;                        // strikes left
  int goaled = 0;                        // pieces pocketed so far
  master_strike::Reward reward;
  bool isShownRewarded = false;
  int64_t lasttime = 0;  // ticks of the last free play's start
  int64_t waitMiliSeconds = master_strike::kWaitMiliSeconds;
  bool showHelpTimerPanel = true;  // while true each frame checks readiness and runs the countdown
  bool canMoveStriker = true;      // the slider may move the striker: not while anything moves
  bool isPlayerTurn = true;        // the striker is home and may be shot

  State state() const { return state_; }
  bool isMasterStrikeReady();

  // Buttons.
  void PlayFree();
  void CollectReward();
  void PlayAgain();
  void GoToHome();

  // The end of a strike, in this order.
  void SetPlayerReward();
  void FinishedChance();
  void IsMasterStrikeOver();
  void ShowUserRewards();
  void GoaledPuck(engine::Object* piece);

  // BoardController.
  bool InCharge() const override { return true; }
  bool MayPlaceStriker(const engine::CircleCollider2D* strikerCollider) const override;
  bool MayPull(const engine::Object& striker) const override;
  void ShotReleased(engine::Object& striker) override;
  void Pocketed(engine::Object* object, PuckColor::Color color) override;
  void StrikerHome(engine::Object&) override { isPlayerTurn = true; }
  bool AnyPieceMoving() const override;
  void ShotSettled(float delay) override;

  void Start() override;
  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  int64_t RemainingMiliSeconds() const;
  void PlacePucks();
  void ShowStrikerPictures();
  // The help panel with the play button and the reward table, in place of the countdown.
  void OpenForPlay();
  void ShowRewardTable();
  void ShowCountdown();
  void ShowEndPanel(const char* message);
  OfflineStriker* Striker() const;
  engine::Routine DestroyLater(engine::ObjectRef piece);

  State state_ = State::Waiting;
};

}  // namespace game
