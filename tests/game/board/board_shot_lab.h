#pragma once
// One shot on the real OfflineMatch scene, headless: the scene is laid out, a striker is put on its base line and
// given the shot's velocity straight away (as the release gives it, without the turn's glide), and the board
// runs until every body rests exactly. A probe watches every body at every physics step. Shared by the board's
// physics tests and the board feel benchmark.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "game/board/board_physics.h"
#include "game/board/offline_striker_animator.h"
#include "game/modes/pass_and_play/offline_game_manager.h"
#include "game/scenes/offline_match_scene.h"

namespace game {

// What every body did since the probe was last reset, sampled before each physics step (so sample n shows the
// board n steps after the reset).
struct MotionProbe : engine::Component {
  CARROM_COMPONENT("MotionProbe")
  static constexpr float kStep = engine::Runtime::kFixedDeltaTime;
  static constexpr float kCreepSpeed = 0.1f;
  // Box2D's sleep tolerance: slower than this a body is still to the engine, which puts it to sleep at exactly
  // zero within half a second (pieces resting against each other keep speeds of about 1e-11 until then).
  static constexpr float kRestSpeed = 0.01f;

  engine::RigidBody2D* followed = nullptr;  // the body whose path is measured
  float travelled = 0;                      // the length of its path (a bounce cuts its corner by a step)
  float highest = -1e9f;                    // the highest y it reached
  float elapsed = 0;
  float settled = 0;        // the first time from which every body stood exactly still
  float longestCreep = 0;   // the longest unbroken time any body crept: faster than kRestSpeed, slower than kCreepSpeed
  float rimPokeOut = -1;    // the furthest any solid body reached past the rim's inner faces
  std::unordered_map<engine::RigidBody2D*, float> creepingSince;
  engine::Vec2 lastAt{};

  void Reset(engine::RigidBody2D* follow) {
    followed = follow;
    travelled = elapsed = settled = longestCreep = 0;
    highest = -1e9f;
    rimPokeOut = -1;
    creepingSince.clear();
  }
  void FixedUpdate() override {
    for (auto* body : runtime().FindObjectsOfType<engine::RigidBody2D>()) {
      float speed = body->velocity().Magnitude();
      if (speed > 0) settled = elapsed + kStep;
      if (speed >= kRestSpeed && speed < kCreepSpeed) {
        float since = creepingSince.try_emplace(body, elapsed).first->second;
        longestCreep = std::max(longestCreep, elapsed - since + kStep);
      } else {
        creepingSince.erase(body);
      }
      auto* c = body->GetComponent<engine::CircleCollider2D>();
      if (c && c->colliderEnabled() && !c->isTrigger) {
        engine::Vec3 p = body->object()->Position();
        float out = std::max(std::fabs(p.x), std::fabs(p.y)) + c->WorldRadius() - board_physics::kSurfaceHalf;
        rimPokeOut = std::max(rimPokeOut, out);
      }
    }
    if (followed) {
      engine::Vec2 at = followed->object()->Position().xy();
      if (elapsed > 0) travelled += engine::Vec2::Distance(at, lastAt);
      lastAt = at;
      highest = std::max(highest, at.y);
    }
    elapsed += kStep;
  }
};

class ShotLab {
 public:
  // Frames of four physics steps, the most a frame runs: the same simulation as at 60 frames a second.
  static constexpr float kFrame = 4 * engine::Runtime::kFixedDeltaTime;

  ShotLab() {
    engine::Log::SetEcho(false);
    rt.RegisterScene("OfflineMatch", BuildOfflineMatch);
    rt.LoadSceneNow("OfflineMatch");
    manager = rt.FindObjectOfType<OfflineGameManager>();
    probe = manager->object()->AddComponent<MotionProbe>();
    rt.Tick(engine::Runtime::kFixedDeltaTime);  // the layout
  }

  engine::Object* Striker(bool bottom) const { return bottom ? manager->playerStriker : manager->opponentStriker; }

  // Puts a striker on its base line at x and shoots it at `velocity`.
  void Shoot(bool bottom, float x, engine::Vec2 velocity) {
    engine::Object* striker = Striker(bottom);
    striker->SetPosition({x, (bottom ? -1 : 1) * OfflineStrikerAnimator::kBaseLineY});
    striker->GetComponent<OfflineStrikerAnimator>()->animateStrikerIn.running = false;
    striker->GetComponent<engine::CircleCollider2D>()->SetTrigger(false);
    auto* body = striker->GetComponent<engine::RigidBody2D>();
    body->SetVelocity(velocity);
    probe->Reset(body);
  }

  // Runs until every body stands exactly still, for at most limitSeconds; true when they do.
  bool RunToRest(float limitSeconds) {
    for (long frame = std::lround(limitSeconds / kFrame); frame > 0; --frame) {
      rt.Tick(kFrame);
      if (AllAtRest()) return true;
    }
    return false;
  }

  bool AllAtRest() const {
    auto still = [](engine::Object* o) { return o->GetComponent<engine::RigidBody2D>()->velocity() == engine::Vec2{}; };
    return !AnyPuckMoving(manager->pucks) && still(Striker(true)) && still(Striker(false));
  }

  // Where the pieces still in play lie.
  std::vector<engine::Vec2> PiecesInPlay() const {
    std::vector<engine::Vec2> out;
    for (const Puck& p : manager->pucks) {
      if (!p.Alive()) continue;
      engine::Object* piece = p.piece().Get();
      auto* c = piece->GetComponent<engine::CircleCollider2D>();
      if (c->colliderEnabled() && !c->isTrigger) out.push_back(piece->Position().xy());
    }
    return out;
  }

  engine::Runtime rt;
  engine::Runtime::Scope current{rt};  // the lab reads references between frames
  OfflineGameManager* manager = nullptr;
  MotionProbe* probe = nullptr;
};

}  // namespace game
