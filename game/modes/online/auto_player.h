#pragma once
// A player of this device's online turns who does not touch the screen, for headless test and load runs: when
// its turn begins it slides the striker to a random free spot of its base line and fires a strong shot at a
// random piece. Optionally it gives up (leaves for the menu) once the match has judged a number of shots, and
// it ends the run two real seconds after the match is over or its connection was lost (its last calls on their
// way), so a driver process exits by itself.
// A headless run steps frames as fast as it can; a driver keeps its game time at most `speed` times the real
// time, so that its traffic (calls, and its streams, sent `streamsPerSecond` times a real second) stays within
// the room server's message budget and its opponent, another process, keeps up.
// The option --autoplay SEED[:LEAVE_AFTER_SHOTS] puts one into every OnlineMatch scene of the run; --autoplay-speed X
// sets the pace of a headless run (1 against a device that keeps real time, as the page does); a window keeps real
// time.
#include <chrono>
#include <cstdint>
#include <random>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/harness/harness.h"

namespace game {

class CarromGameManager;

class AutoPlayer : public engine::Component {
 public:
  CARROM_COMPONENT("AutoPlayer")

  static constexpr int kPlaceAttempts = 12;
  static constexpr float kQuitDelay = 2;  // real seconds after the end of the match (or after giving up)
  static constexpr std::chrono::duration<double> kMaxLag{0.25};  // a lag the pacing does not make up

  uint32_t seed = 1;
  int leaveAfterShots = 0;  // 0: play to the end
  bool quitWhenDone = true;
  double speed = 30;            // 0: no pacing (in-process tests step both devices themselves)
  float streamsPerSecond = 10;

  int shots() const { return shots_; }

  void Start() override;
  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  bool MayShoot() const;
  void TakeShot();
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
  void Done();
  void Pace();

  engine::ObjectRef managerObject_;  // the match scene may go first
  CarromGameManager* manager_ = nullptr;  // this frame's
  std::mt19937 random_;
  int shots_ = 0;
  int placeAttempts_ = 0;
  bool placed_ = false;
  bool done_ = false;
  double startGameTime_ = 0;
  std::chrono::steady_clock::time_point startRealTime_;
};

// Registers --autoplay.
void AddAutoPlayOption(engine::HarnessHooks& hooks);
// Adds the self-playing driver to the scene being built when --autoplay was given.
void AddAutoPlayer(engine::Runtime& rt);

}  // namespace game
