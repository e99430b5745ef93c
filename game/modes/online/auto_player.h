#pragma once
// A player of this device's online turns who does not touch the screen, for headless test and load runs: when
// its turn begins it slides the striker to a random free spot of its base line and fires a strong shot at a
// random piece. Optionally it gives up (leaves for the menu) once the match has judged a number of shots, and
// it ends the run two real seconds after the match is over or its connection was lost (its last calls on their
// way), so a driver process exits by itself.
// A headless run steps frames as fast as it can; a driver keeps its game time at most `speed` times the real
// time, so that its traffic (calls, and its streams, sent `streamsPerSecond` times a real second) stays within
// the room server's message budget and its opponent, another process, keeps up.
// At a game over it answers the rematch offer as --rematch ANSWERS lists, one answer per match: "yes" accepts at
// once; "no" declines (HOME) once the opponent has asked; with no answer left it ends the run. It outlives the
// scene, so it plays on in a rematch, and it publishes each match it saw (its colour, the result, the coins at the
// begin and at the end, the disputes).
// The option --autoplay SEED[:LEAVE_AFTER_SHOTS] puts one into every OnlineMatch scene of the run; --autoplay-speed X
// sets the pace of a headless run (1 against a device that keeps real time, as the page does); a window keeps real
// time.
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/harness/harness.h"

namespace game {

class CarromGameManager;

class AutoPlayer : public engine::Component {
 public:
  CARROM_COMPONENT("AutoPlayer")

  static constexpr int kPlaceAttempts = 12;
  // Real time after the end of the match (or after giving up) before the process goes: at least the delay, and
  // then once everything it sent has reached the server (a lossy link resends for a while), at most the deadline.
  static constexpr std::chrono::duration<double> kQuitDelay{2}, kQuitDeadline{20};
  static constexpr std::chrono::duration<double> kMaxLag{0.25};  // a lag the pacing does not make up

  uint32_t seed = 1;
  int leaveAfterShots = 0;  // 0: play to the end
  bool quitWhenDone = true;
  double speed = 30;            // 0: no pacing (in-process tests step both devices themselves)
  float streamsPerSecond = 10;

  std::vector<std::string> rematchAnswers;
  static constexpr float kAnswerWait = 20;  // game seconds after a game over without an offer to answer

  struct MatchSeen {
    int match = 0;
    std::string color;
    bool won = false;
    int coinsAtBegin = 0;
    int coinsAtEnd = 0;
    int disputes = 0;
    int disputesOfOpponent = 0;
  };

  int shots() const { return shots_; }

  void Start() override;
  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  bool MayShoot() const;
  void TakeShot();
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
  void Done();
  void QuitOnceDelivered();
  void Pace();
  bool Bind();
  void Record();
  void AnswerRematch();

  engine::ObjectRef managerObject_;  // the match scene may go first
  CarromGameManager* manager_ = nullptr;  // this frame's
  std::mt19937 random_;
  int shots_ = 0;
  int placeAttempts_ = 0;
  bool placed_ = false;
  bool done_ = false;
  std::chrono::steady_clock::time_point doneAt_;
  std::vector<MatchSeen> matches_;
  bool begun_ = false, ended_ = false;  // of the match of the bound manager, as recorded
  double overAt_ = 0;
  double startGameTime_ = 0;
  std::chrono::steady_clock::time_point startRealTime_;
};

// Registers --autoplay and --rematch.
void AddAutoPlayOption(engine::HarnessHooks& hooks);
// Adds the self-playing driver to the scene being built when --autoplay was given.
void AddAutoPlayer(engine::Runtime& rt);

}  // namespace game
