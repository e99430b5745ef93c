#pragma once
// Plays whole pass-and-play matches headless on the real OfflineMatch scene, the way a careless player would:
// each turn it slides the striker to a random free spot of its base line and fires a strong shot at a random
// piece, cut toward the pocket that needs the thinnest cut. Frames are `dt` long (up to four physics steps
// each, so the simulation is the same as at 60 frames a second, only sampled less often). Shared by the
// invariant test and the match benchmark.
#include <functional>
#include <memory>
#include <random>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/harness/scripted_input.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/store/preference_store.h"
#include "game/board/offline_striker_animator.h"
#include "game/board/striker_aim.h"
#include "game/board/striker_mover.h"
#include "game/modes/pass_and_play/offline_game_manager.h"
#include "game/profile/persistent_managers.h"
#include "game/scenes/match_hud.h"

namespace game {

class MatchDriver {
 public:
  MatchDriver(uint32_t seed, float dt) : random_(seed), dt_(dt) {
    engine::Log::SetEcho(false);
    auto source = std::make_unique<engine::ScriptedInput>();
    input_ = source.get();
    rt.Service<engine::Input>().SetSource(std::move(source));
    rt.RegisterScene("OfflineMatch", BuildPassAndPlayMatch);
    rt.SetBootstrap(CreatePersistentManagers);
    rt.RunBootstrap();
    rt.LoadSceneNow("OfflineMatch");
    manager = rt.FindObjectOfType<OfflineGameManager>();
  }

  // Plays until game over or `limitSeconds` of game time; onJudged runs after every frame that judged a shot.
  // True when the match ended.
  bool PlayToGameOver(double limitSeconds, const std::function<void()>& onJudged = {}) {
    int judged = manager->roundsCompleted();
    while (!manager->isGameOver && rt.Time() < limitSeconds) {
      if (MayShoot()) TakeShot();
      rt.Tick(dt_);
      if (manager->roundsCompleted() != judged) {
        judged = manager->roundsCompleted();
        if (onJudged) onJudged();
      }
    }
    return manager->isGameOver;
  }

  int shots() const { return shots_; }

  engine::Runtime rt;
  engine::Runtime::Scope current{rt};  // the test reads the managers, the camera and references between frames
  OfflineGameManager* manager = nullptr;

 private:
  engine::Object* Striker() const {
    return manager->IsPlayer1Turn() ? manager->playerStriker : manager->opponentStriker;
  }
  StrikerMover* Slider() const {
    return manager->IsPlayer1Turn() ? manager->downStrikerMover : manager->upStrikerMover;
  }
  bool MayShoot() const {
    const auto* watcher = Striker()->GetComponent<OfflineStrikerAnimator>();
    return manager->started() && manager->isPlayerTurn && !watcher->animateStrikerIn.running &&
           !watcher->animateStriker.running && !Slider()->animateStriker.running;
  }
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) rt.Tick(dt_);
  }
  void Pointer(engine::PointerEvent::Kind kind, engine::Vec2 at) {
    input_->Queue(kind, {at});
    Tick(1);
  }

  void TakeShot() {
    // Slide to a random spot; a striker lying on a piece may not shoot, so try again elsewhere.
    StrikerMover* slider = Slider();
    auto* aim = Striker()->GetComponent<StrikerAim>();
    for (int attempt = 0; attempt < 8; ++attempt) {
      engine::Vec2 knob = slider->object()->Position().xy();
      Pointer(engine::PointerEvent::Press, knob);
      Pointer(engine::PointerEvent::Move, {Uniform(-1.5f, 1.5f), knob.y});
      input_->QueueRelease();
      Tick(2);
      if (aim->canStrike) break;
    }
    std::vector<engine::Vec2> targets;
    for (const Puck& p : manager->pucks)
      if (p.Alive()) targets.push_back(p.piece().Get()->Position().xy());
    if (targets.empty() || !MayShoot()) return;
    // A cut shot at a random piece: the striker is aimed at the spot behind it, seen from the pocket that needs
    // the thinnest cut, so the piece heads for that pocket if nothing is in the way.
    static const char* kPockets[] = {"PocketTopLeft", "PocketTopRight", "PocketBottomLeft", "PocketBottomRight"};
    const engine::Vec2 from = Striker()->Position().xy();
    const engine::Vec2 target = targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(random_)];
    engine::Vec2 aimAt = target;
    float straightest = -2;
    for (const char* name : kPockets) {
      engine::Vec2 onward = rt.Find(name)->Position().xy() - target;
      engine::Vec2 approach = target - from;
      if (onward.Magnitude() < 1e-3f || approach.Magnitude() < 1e-3f) continue;
      float alignment = (onward.x * approach.x + onward.y * approach.y) / (onward.Magnitude() * approach.Magnitude());
      if (alignment > straightest) {
        straightest = alignment;
        aimAt = target - onward * (kContactDistance / onward.Magnitude());
      }
    }
    engine::Vec2 toward = aimAt - from;
    float length = toward.Magnitude();
    if (length < 1e-3f) return;
    engine::Vec2 pull = toward * (-Uniform(1.0f, StrikerAim::kMaxPull) / length);
    Pointer(engine::PointerEvent::Press, from);
    Pointer(engine::PointerEvent::Move, from + pull * 0.5f);
    Pointer(engine::PointerEvent::Move, from + pull);
    input_->QueueRelease();
    ++shots_;
  }

  // Centre distance of a piece touching the striker.
  static constexpr float kContactDistance = 0.105f + 0.137f;

  std::mt19937 random_;
  float dt_;
  engine::ScriptedInput* input_ = nullptr;
  int shots_ = 0;
};

}  // namespace game
