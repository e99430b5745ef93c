#pragma once
// The real OfflineMatch scene, run in-process and headless with scripted pointer input and a fresh in-memory
// profile. Time is driven by hand, one 1/60 s frame at a time.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/harness/scripted_input.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/store/preference_store.h"
#include "game/board/offline_striker.h"
#include "game/board/offline_striker_animator.h"
#include "game/board/striker_mover.h"
#include "game/modes/pass_and_play/offline_game_manager.h"
#include "game/scenes/offline_match_scene.h"

namespace game {

class OfflineMatchTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::PreferenceStore::Install(engine::PreferenceStore::InMemory());
    for (auto& [key, value] : prefs) engine::PreferenceStore::Current().SetInt(key, value);
    auto source = std::make_unique<engine::ScriptedInput>();
    input = source.get();
    rt.Service<engine::Input>().SetSource(std::move(source));
    rt.RegisterScene("OfflineMatch", BuildOfflineMatch);
    ASSERT_TRUE(rt.LoadSceneNow("OfflineMatch"));
    manager = rt.FindObjectOfType<OfflineGameManager>();
    ASSERT_NE(manager, nullptr);
  }
  void TearDown() override { engine::PreferenceStore::Install(std::nullopt); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick(kFrame);
  }
  void RunSeconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Runs until pred holds (checked after each frame) or the limit passes; true when it held.
  template <class Pred>
  bool RunUntil(Pred pred, double limitSeconds) {
    for (int i = 0; i < static_cast<int>(limitSeconds * 60); ++i) {
      rt.Tick(kFrame);
      if (pred()) return true;
    }
    return false;
  }

  void Press(engine::Vec2 at) { input->Queue(engine::PointerEvent::Press, {at}); }
  void Move(engine::Vec2 at) { input->Queue(engine::PointerEvent::Move, {at}); }
  void Release() { input->QueueRelease(); }
  // Grab the striker's centre, pull to an offset over a few frames, hold one frame.
  void Pull(engine::Object* striker, engine::Vec2 offset) {
    engine::Vec2 from = striker->Position().xy();
    Press(from);
    Frames(1);
    Move(from + offset * 0.5f);
    Frames(1);
    Move(from + offset);
    Frames(2);
  }

  // Press the bottom slider's knob and drag it to board x (the pointer stays down).
  void GrabKnobAndDragTo(float x) {
    engine::Vec2 knob = Named("strikerMoverDown")->Position().xy();
    Press(knob);
    Frames(1);
    Move({x, knob.y});
    Frames(2);
  }

  engine::Object* Named(const std::string& name) const { return rt.Find(name); }
  engine::Object* Bottom() const { return manager->playerStriker; }
  engine::Object* Top() const { return manager->opponentStriker; }
  OfflineStriker* AimOf(engine::Object* striker) const { return striker->GetComponent<OfflineStriker>(); }
  engine::RigidBody2D* BodyOf(engine::Object* o) const { return o->GetComponent<engine::RigidBody2D>(); }
  engine::CircleCollider2D* ColliderOf(engine::Object* o) const {
    return o->GetComponent<engine::CircleCollider2D>();
  }
  // The bottom player's striker has glided onto its base line and may be shot.
  void WaitForBottomTurn() {
    auto* watcher = Bottom()->GetComponent<OfflineStrikerAnimator>();
    ASSERT_TRUE(RunUntil([&] { return manager->isPlayerTurn && !watcher->animateStrikerIn.running; }, 3));
  }
  bool AllAtRest() const {
    for (const Puck& p : manager->pucks)
      if (p.Alive() && p.body->velocity().SqrMagnitude() > 0) return false;
    return BodyOf(Bottom())->velocity().SqrMagnitude() == 0 && BodyOf(Top())->velocity().SqrMagnitude() == 0;
  }
  std::vector<engine::Object*> Pieces() const { return rt.FindAllWithTag("Puck"); }

  std::vector<std::pair<std::string, int>> prefs;  // stored before the scene loads
  engine::Runtime rt;
  engine::Runtime::Scope current{rt};  // the test reads the managers, the camera and references between frames
  engine::ScriptedInput* input = nullptr;
  OfflineGameManager* manager = nullptr;
};

}  // namespace game
