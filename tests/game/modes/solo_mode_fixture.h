#pragma once
// The real MasterStrikeMatch and TutorialMatch scenes with the managers that outlive scenes, run in-process and
// headless on a profile kept in a folder, so a test can restart the game on the same profile: Restart() drops
// the runtime and reopens the store as a new process would. The device clock is fixed by hand; time is driven
// one 1/60 s frame at a time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/harness/scripted_input.h"
#include "engine/platform/local_clock.h"
#include "engine/store/preference_store.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/profile/persistent_managers.h"
#include "game/scenes/master_strike_scene.h"
#include "game/scenes/tutorial_scene.h"

namespace game {

class SoloModeTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr int64_t kTicksPerMs = 10'000;
  static constexpr int64_t kDay = 86'400'000 * kTicksPerMs;

  void SetUp() override {
    engine::Log::SetEcho(false);
    folder = std::filesystem::temp_directory_path() /
             ("solo_mode_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    SetClock(*engine::LocalClock::ToTicks({2026, 12, 24, 10, 0, 0}));
    Restart();
  }
  void TearDown() override {
    scope.reset();
    rt.reset();
    engine::PreferenceStore::Install(std::nullopt);
    engine::LocalClock::SetOverride(std::nullopt);
    std::filesystem::remove_all(folder);
  }

  // A new process on the same profile.
  void Restart() {
    scope.reset();
    rt.reset();
    engine::PreferenceStore::Install(std::nullopt);
    auto store = engine::PreferenceStore::Open(folder);
    ASSERT_TRUE(store.has_value());
    engine::PreferenceStore::Install(std::move(store));
    rt = std::make_unique<engine::Runtime>();
    scope.emplace(*rt);  // the test reads the managers and references between frames
    auto source = std::make_unique<engine::ScriptedInput>();
    input = source.get();
    rt->Service<engine::Input>().SetSource(std::move(source));
    rt->RegisterScene("MasterStrikeMatch", BuildMasterStrikeMatch);
    rt->RegisterScene("TutorialMatch", BuildTutorialMatch);
    // The scenes the solo modes lead to, as stand-ins: only which one loads matters here.
    rt->RegisterScene("menu", [](engine::Runtime& r) { r.CreateObject("Menu"); });
    rt->SetBootstrap(CreatePersistentManagers);
    rt->RunBootstrap();
  }
  void Load(const std::string& scene) {
    ASSERT_TRUE(rt->LoadSceneNow(scene));
    Frames(1);
  }

  void SetClock(int64_t ticks) {
    now = ticks;
    engine::LocalClock::SetOverride(engine::LocalClock::FromTicks(ticks));
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt->Tick(kFrame);
  }
  void RunSeconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
  template <class Pred>
  bool RunUntil(Pred pred, double limitSeconds) {
    for (int i = 0; i < static_cast<int>(limitSeconds / kFrame); ++i) {
      rt->Tick(kFrame);
      if (pred()) return true;
    }
    return false;
  }

  void Press(engine::Vec2 board) { input->Queue(engine::PointerEvent::Press, {board}); }
  void Move(engine::Vec2 board) { input->Queue(engine::PointerEvent::Move, {board}); }
  void Release() { input->QueueRelease(); }
  // Presses and releases at the centre of a UI element, as a finger would.
  void Click(const std::string& name) {
    engine::Object* o = rt->Find(name);
    ASSERT_NE(o, nullptr) << name;
    auto centre = engine::UiSystem::CentreOf(*o);
    ASSERT_TRUE(centre.has_value()) << name;
    input->Queue(engine::PointerEvent::Press, {*centre, true});
    Frames(1);
    input->QueueRelease();
    Frames(1);
  }
  void Back() {
    input->QueueBack();
    Frames(1);
  }
  // Presses on the striker's centre, pulls by `offset` over a few frames and, with `release`, lets go.
  void Pull(engine::Object* striker, engine::Vec2 offset, bool release = true) {
    engine::Vec2 from = striker->Position().xy();
    Press(from);
    Frames(1);
    Move(from + offset * 0.5f);
    Frames(1);
    Move(from + offset);
    Frames(2);
    if (!release) return;
    Release();
    Frames(1);
  }

  engine::Object* Named(const std::string& name) const { return rt->Find(name); }
  bool Shown(const std::string& name) const {
    engine::Object* o = rt->Find(name);
    return o && o->activeInHierarchy();
  }
  std::string TextOf(const std::string& name) const {
    engine::Object* o = rt->Find(name);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text " + name + ">";
  }
  int Plays(const std::string& clip) const {
    const auto& records = rt->Service<engine::AudioSystem>().Records();
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const engine::SoundRecord& r) {
      return r.id == clip && r.action == "play";
    }));
  }
  static engine::PreferenceStore& Profile() { return engine::PreferenceStore::Current(); }

  std::filesystem::path folder;
  int64_t now = 0;
  std::unique_ptr<engine::Runtime> rt;
  std::optional<engine::Runtime::Scope> scope;
  engine::ScriptedInput* input = nullptr;
};

}  // namespace game
