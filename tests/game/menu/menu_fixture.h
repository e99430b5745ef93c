#pragma once
// The real "menu" scene in a runtime of the test's own, on a fresh in-memory profile with the local clock fixed.
// Match scenes that later issues bring are stood in for by empty scenes where a test names them, so a test sees
// which scene the menu loads. Clicks run a button's handlers directly (the harness runs test the pointer path).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/harness/scripted_input.h"
#include "engine/platform/local_clock.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/profile/persistent_managers.h"
#include "game/scenes/game_scenes.h"

namespace game {

class MenuFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::PreferenceStore::Install(engine::PreferenceStore::InMemory());
    engine::LocalClock::SetOverride(engine::LocalDateTime{2026, 3, 10, 12, 0, 0, 0});
    auto source = std::make_unique<engine::ScriptedInput>();
    input = source.get();
    rt.Service<engine::Input>().SetSource(std::move(source));
    GameHarnessHooks().registerScenes(rt);
    rt.SetBootstrap(CreatePersistentManagers);
  }
  void TearDown() override {
    engine::LocalClock::SetOverride(std::nullopt);
    engine::PreferenceStore::Install(std::nullopt);
  }

  // Registers an empty scene under each name, for the scenes this build does not have yet.
  void StandIn(std::initializer_list<const char*> scenes) {
    for (const char* name : scenes)
      if (!rt.HasScene(name)) rt.RegisterScene(name, [](engine::Runtime&) {});
  }
  void Start() {
    rt.RunBootstrap();
    ASSERT_TRUE(rt.LoadSceneNow("menu"));
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick(kFrame);
  }
  void RunSeconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  engine::Object* Find(const std::string& name) {
    engine::Object* o = rt.Find(name);
    EXPECT_NE(o, nullptr) << "no active object " << name;
    return o;
  }
  void Click(const std::string& name) {
    if (engine::Object* o = Find(name)) {
      auto* button = o->GetComponent<engine::Button>();
      ASSERT_NE(button, nullptr) << name << " is not a button";
      button->Click();
    }
    Frames(1);
  }
  bool Shown(const std::string& name) {
    for (engine::Object* o : rt.Objects())
      if (o->name == name && !o->IsDestroyed()) return o->activeInHierarchy();
    ADD_FAILURE() << "no object " << name;
    return false;
  }
  std::string TextOf(const std::string& name) {
    engine::Object* o = Find(name);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "";
  }
  static engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

  engine::Runtime rt;

  engine::Runtime::Scope current{rt};  // the test reads the scene and the managers between frames
  engine::ScriptedInput* input = nullptr;
};

}  // namespace game
