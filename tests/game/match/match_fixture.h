#pragma once
// The real OfflineMatch scene with its HUD and the managers that outlive scenes, run in-process and headless on
// a fresh in-memory profile; time is driven by hand. Helpers set the board up the way earlier play would have
// left it and play one shot whose pocketed objects are put into the pockets while the striker runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/harness/scripted_input.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/store/preference_store.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/board/offline_striker_animator.h"
#include "game/modes/pass_and_play/offline_game_manager.h"
#include "game/profile/persistent_managers.h"
#include "game/scenes/menu_placeholder_scene.h"
#include "game/scenes/match_hud.h"

namespace game {

class MatchTest : public ::testing::Test {
 protected:
  static constexpr int kPiecesOfOneColour = 9;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::PreferenceStore::Install(engine::PreferenceStore::InMemory());
    auto source = std::make_unique<engine::ScriptedInput>();
    input = source.get();
    rt.Service<engine::Input>().SetSource(std::move(source));
    rt.RegisterScene("OfflineMatch", BuildPassAndPlayMatch);
    rt.RegisterScene("menu", BuildMenuPlaceholder);
    rt.SetBootstrap(CreatePersistentManagers);
    rt.RunBootstrap();
    ASSERT_TRUE(rt.LoadSceneNow("OfflineMatch"));
    manager = rt.FindObjectOfType<OfflineGameManager>();
    ASSERT_NE(manager, nullptr);
    Frames(1);  // the match starts: the pieces are laid out
  }
  void TearDown() override { engine::PreferenceStore::Install(std::nullopt); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick(frame);
  }
  void RunSeconds(double s) { Frames(static_cast<int>(s / frame + 0.5)); }
  template <class Pred>
  bool RunUntil(Pred pred, double limitSeconds) {
    for (int i = 0; i < static_cast<int>(limitSeconds / frame); ++i) {
      rt.Tick(frame);
      if (pred()) return true;
    }
    return false;
  }

  engine::Object* Striker() const {
    return manager->IsPlayer1Turn() ? manager->playerStriker : manager->opponentStriker;
  }
  OfflineStrikerAnimator* Watcher() const { return Striker()->GetComponent<OfflineStrikerAnimator>(); }
  bool MayShoot() const {
    const OfflineStrikerAnimator* w = Watcher();
    return manager->isPlayerTurn && !w->animateStrikerIn.running && !w->animateStriker.running;
  }
  void WaitForTurn() { ASSERT_TRUE(RunUntil([&] { return MayShoot(); }, 5)) << "no turn began"; }

  // The n-th piece of a colour on the board.
  engine::Object* Piece(PuckColor::Color color, int n = 0) const {
    for (const Puck& p : manager->pucks)
      if (p.Alive() && p.puckcolor->suit == color && n-- == 0) return p.piece().Get();
    return nullptr;
  }
  // Takes n pieces of a colour off the board as if its player had been credited with them (the queen: as if it
  // had been covered).
  void TakeOff(PuckColor::Color color, int n) {
    for (int i = 0; i < n; ++i) {
      engine::Object* piece = Piece(color);
      ASSERT_NE(piece, nullptr);
      std::erase_if(manager->pucks, [piece](const Puck& p) { return p.piece().Get() == piece; });
      rt.Destroy(piece);
      if (color == PuckColor::WHITE) ++manager->player.score;
      if (color == PuckColor::BLACK) ++manager->opponentPlayer.score;
      if (color == PuckColor::RED) manager->queenAcquired = true;
    }
    manager->hud.leftScoreView->text = std::to_string(manager->player.score);
    manager->hud.rightScoreView->text = std::to_string(manager->opponentPlayer.score);
  }

  // Puts an object into a pocket's capture zone, the way a shot would carry it there.
  void IntoPocket(engine::Object* o, int pocket) {
    static const char* kPockets[] = {"PocketTopLeft", "PocketTopRight", "PocketBottomLeft", "PocketBottomRight"};
    o->SetPosition(rt.Find(kPockets[pocket % 4])->Position());
    auto* body = o->GetComponent<engine::RigidBody2D>();
    body->SetVelocity({0.5f, 0.5f});
    body->WakeUp();
  }

  // One shot by the playing player: a sideways pull along the base line, clear of the pieces, while the given
  // objects (pieces, or the striker itself) are put into pockets. Returns once the shot has been judged.
  void Shoot(const std::vector<engine::Object*>& pocketed) {
    WaitForTurn();
    const int judged = manager->roundsCompleted();
    engine::Vec2 from = Striker()->Position().xy();
    input->Queue(engine::PointerEvent::Press, {from});
    Frames(1);
    input->Queue(engine::PointerEvent::Move, {from + engine::Vec2{0.3f, 0}});
    Frames(1);
    input->Queue(engine::PointerEvent::Move, {from + engine::Vec2{0.6f, 0}});
    Frames(2);
    input->QueueRelease();
    Frames(2);
    ASSERT_TRUE(manager->clock.timesUp) << "the shot was not released";
    for (size_t i = 0; i < pocketed.size(); ++i) IntoPocket(pocketed[i], static_cast<int>(i));
    ASSERT_TRUE(RunUntil([&] { return manager->roundsCompleted() > judged; }, 12)) << "the shot was not judged";
  }

  // For each colour, score plus that colour's pieces on the board is the pieces of one colour in the layout.
  void ExpectInvariant() const {
    EXPECT_EQ(manager->player.score + manager->CountOnBoard(PuckColor::WHITE), kPiecesOfOneColour);
    EXPECT_EQ(manager->opponentPlayer.score + manager->CountOnBoard(PuckColor::BLACK), kPiecesOfOneColour);
  }

  std::string FoulText() const { return manager->foulDetail->text; }
  int Triggers(engine::Animator* a, const char* trigger) const { return a->TriggerCount(trigger); }
  int Plays(const std::string& clip) {
    const auto& records = rt.Service<engine::AudioSystem>().Records();
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const engine::SoundRecord& r) {
      return r.id == clip && r.action == "play";
    }));
  }

  float frame = 1.0f / 60.0f;
  engine::Runtime rt;
  engine::Runtime::Scope current{rt};  // the test reads the managers, the camera and references between frames
  engine::ScriptedInput* input = nullptr;
  OfflineGameManager* manager = nullptr;
};

}  // namespace game
