#pragma once
// The real "offline" card scene with the managers that outlive scenes, run in-process and headless on a fresh
// in-memory profile, time driven by hand. A player taps through it with the scripted pointer: hint buttons,
// cards of the hand (at their visible strips) and DEAL, as a finger would.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/harness/scripted_input.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/cards/game_manager.h"
#include "game/profile/persistent_managers.h"
#include "game/scenes/card_scene.h"
#include "game/scenes/menu_scene.h"

namespace game {

class CardSceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::PreferenceStore::Install(engine::PreferenceStore::InMemory());
    // A player with a profile: the menu opens on its home panels, not on the login panel.
    engine::PreferenceStore::Current().SetString("name", "Player");
    engine::PreferenceStore::Current().SetInt("existing_player_v1.5", 0);
    auto source = std::make_unique<engine::ScriptedInput>();
    input = source.get();
    rt.Service<engine::Input>().SetSource(std::move(source));
    rt.RegisterScene("offline", BuildCardGame);
    rt.RegisterScene("menu", BuildMenu);
    rt.SetBootstrap(CreatePersistentManagers);
    rt.RunBootstrap();
  }
  void TearDown() override { engine::PreferenceStore::Install(std::nullopt); }

  void Load(uint64_t seed) {
    engine::Random::Seed(seed);
    ASSERT_TRUE(rt.LoadSceneNow("offline"));
    manager = rt.FindObjectOfType<GameManager>();
    ASSERT_NE(manager, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick(kFrame);
  }
  // Presses and releases at a board point (a card) or at the centre of a UI element (a button).
  void TapBoard(engine::Vec2 at) { input->StartDrag({at, false}, {at, false}, rt.Time(), 0); }
  bool TapUi(const engine::Object* element) {
    if (!element || !element->activeInHierarchy()) return false;
    std::optional<engine::Vec2> centre = engine::UiSystem::CentreOf(*element);
    if (!centre) return false;
    input->StartDrag({*centre, true}, {*centre, true}, rt.Time(), 0);
    return true;
  }
  bool TapCard(int card) {
    std::optional<engine::Vec2> at = manager->TouchPointOf(card);
    if (!at) return false;
    TapBoard(*at);
    return true;
  }
  static bool Open(const engine::Object* o) { return o && o->activeInHierarchy(); }
  // The OK / NEXT / BEGIN button of the first open hint panel, if any.
  engine::Object* OpenHintButton() const {
    const GameManager::Hints& h = manager->hints;
    for (engine::Object* panel : {h.first, h.card, h.yourCards, h.ace, h.dealButton, h.userTurn, h.hit, h.opponentHit})
      if (Open(panel)) return panel->FindChild(panel->name + "Button");
    return nullptr;
  }

  engine::Runtime rt;
  engine::Runtime::Scope current{rt};  // the test reads the scene and the managers between frames
  engine::ScriptedInput* input = nullptr;
  GameManager* manager = nullptr;
};

}  // namespace game
