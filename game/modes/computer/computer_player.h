#pragma once
// The computer player of the ComputerMatch scene: it plays one side of a pass-and-play match (the top one) with
// the striker's own controls, as a person's hand would. When its turn is ready it looks at the board (what the
// screen shows), thinks a while (its ShotChooser tries shots on its own table, a few each frame; a person's
// times, longer for a bank or a combination), reaches along the slider to the chosen place as a finger does
// (speeding up, then slowing down, longer for a longer reach), draws the pull back over a moment (the aim dots
// and the power ring show), holds it, and lets go. Its hand strays by its level's spread; the striker's rules
// hold for it as for a person (the slider's ends, the blocking rule, the 1.5 pull, the controller's leave). It
// never moves a piece and never draws from the game's random source: its own is seeded by `seed`.
//
// Every shot it played is kept (`played`) with the board it was played on, and every move of its hand
// (`hand`: the frame, the slide, hold or release, where), so a replay can check that those moves alone, made by
// the ordinary striker path on a fresh board, make the same results.
#include <cstdint>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "game/match/match_controller.h"
#include "game/modes/computer/board_snapshot.h"
#include "game/modes/computer/computer_level.h"
#include "game/modes/computer/shot_candidates.h"

namespace game {

class OfflineGameManager;
class ShotChooser;
class StrikerAim;
class StrikerMover;

class ComputerPlayer : public engine::Component {
 public:
  CARROM_COMPONENT("ComputerPlayer")

  // Candidate tries per frame while it thinks: the choice spreads over frames, a frame stays short.
  static constexpr int kTriesPerFrame = 4;

  struct PlayedShot {
    BoardSnapshot board;  // as it was when the computer looked
    MatchController::Side side;
    HandShot shot;        // as the hand played it
    bool meantFoul = false;  // the table said the meant shot fouls (it had no clean one)
    int tried = 0;           // shots tried on the table for it
    ShotKind kind = ShotKind::Direct;
  };

  // One move of the hand, in the frame it was made.
  struct HandMove {
    enum class Kind { Slide, Hold, LetGo, EndPull };
    int64_t frame;
    MatchController::Side side;
    Kind kind;
    float x = 0;              // Slide: the knob's place
    engine::Vec2 finger{};    // Hold: the finger
  };

  // Set in the scene (or by a test).
  ComputerLevel::Id level = ComputerLevel::Id::Medium;
  MatchController::Side side = MatchController::Side::Top;
  uint32_t seed = 1;

  ComputerPlayer();
  ~ComputerPlayer() override;
  const std::vector<PlayedShot>& played() const { return played_; }
  const std::vector<HandMove>& hand() const { return hand_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  enum class Phase { Waiting, Thinking, Sliding, Pulling, Holding };
  bool Ready() const;
  void Look();
  void StartSlide();
  void Slide();
  void Pull();
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
  // A time's factor: 1 at the median, skewed to the long side as people's times are.
  float LogNormal(float sd) { return std::exp(std::normal_distribution<float>(0, sd)(random_)); }
  engine::Object* Striker() const;
  StrikerMover* Slider() const;
  StrikerAim* Aim() const;
  // The hand's moves, each noted in `hand_`.
  void Move(HandMove::Kind kind, float x = 0, engine::Vec2 finger = {});

  OfflineGameManager* manager_ = nullptr;
  std::mt19937 random_;
  std::unique_ptr<ShotChooser> chooser_;
  Phase phase_ = Phase::Waiting;
  float phaseTime_ = 0;   // seconds in this phase
  float phaseLength_ = 0;  // how long this phase lasts at least
  bool studied_ = false;   // the chosen shot's study time is added
  float slideFrom_ = 0, slideLength_ = 0;
  BoardSnapshot board_;
  HandShot meant_, shot_;
  engine::Vec2 finger_{};
  bool meantFoul_ = false;
  ShotKind meantKind_ = ShotKind::Direct;
  std::vector<PlayedShot> played_;
  std::vector<HandMove> hand_;
};

// Makes one move of a hand on a side's striker and slider: what the computer does, and what a replay of its
// moves does. False when the striker's rules refused it.
bool MakeHandMove(const ComputerPlayer::HandMove& move, StrikerMover& slider, StrikerAim& aim);

}  // namespace game
