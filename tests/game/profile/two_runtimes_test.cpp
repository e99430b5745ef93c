// Two runtimes in one process (two devices of a match in one test), ticked in turn: each frame's game code
// reads its own runtime's pointer, camera, persistent managers, random source and profile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/harness/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/store/preference_store.h"
#include "game/profile/level_manager.h"
#include "game/profile/persistent_managers.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What one frame's Update saw through the static accessors game code uses.
struct Seen {
  engine::Vec2 pointer;
  engine::Vec2 world;
  std::string room;
  int draw;
  int coins;
};

class Recorder : public engine::Component {
 public:
  CARROM_COMPONENT("Recorder")
  std::vector<Seen> seen;
  void Update() override {
    engine::Vec2 at = engine::Input::mousePosition();
    LevelManager* levels = LevelManager::getInstance();
    seen.push_back({at, engine::Camera::ScreenToWorld(at), levels ? levels->roomName : "none",
                    engine::Random::Range(0, 1000000), engine::PreferenceStore::Current().GetInt("coins", 0)});
  }
};

struct Device {
  Device(float halfHeight, const std::string& room, int coins) {
    engine::PreferenceStore profile = engine::PreferenceStore::InMemory();
    profile.SetInt("coins", coins);
    engine::PreferenceStore::Install(rt, std::move(profile));
    auto source = std::make_unique<engine::ScriptedInput>();
    input = source.get();
    rt.Service<engine::Input>().SetSource(std::move(source));
    rt.SetBootstrap(CreatePersistentManagers);
    rt.RunBootstrap();
    rt.FindObjectOfType<LevelManager>()->roomName = room;
    rt.CreateObject("Main Camera")->AddComponent<engine::Camera>()->halfHeight = halfHeight;
    recorder = rt.CreateObject("Recorder")->AddComponent<Recorder>();
    rt.Flush();
  }
  void Frame(engine::Vec2 pointer) {
    input->Queue(engine::PointerEvent::Move, {pointer, true});
    rt.Tick(kFrame);
  }

  engine::Runtime rt;
  engine::ScriptedInput* input = nullptr;
  Recorder* recorder = nullptr;
};

TEST(TwoRuntimes, EachFrameReadsItsOwnPointerCameraManagersRandomSourceAndProfile) {
  engine::Log::SetEcho(false);
  engine::Random::Seed(11);
  Device a(5, "1111", 300), b(10, "2222", 700);
  // A menu load brings second copies; each runtime keeps its own first one.
  CreatePersistentManagers(b.rt);
  b.rt.Flush();

  for (int i = 0; i < 4; ++i) {
    float x = 100.0f * static_cast<float>(i);
    a.Frame({x, 960});
    ASSERT_EQ(engine::Runtime::Current(), nullptr) << "a frame restores the runtime that was current before it";
    b.Frame({x + 540, 0});
  }

  ASSERT_EQ(a.recorder->seen.size(), b.recorder->seen.size());
  for (size_t i = 0; i < a.recorder->seen.size(); ++i) {
    SCOPED_TRACE(i);
    const Seen &sa = a.recorder->seen[i], &sb = b.recorder->seen[i];
    float x = 100.0f * static_cast<float>(i);
    EXPECT_FLOAT_EQ(sa.pointer.x, x);
    EXPECT_FLOAT_EQ(sb.pointer.x, x + 540);
    // Half-height 5 over 1920 pixels for a, 10 for b.
    EXPECT_NEAR(sa.world.x, (x - 540) * 10.0f / 1920, 1e-4f);
    EXPECT_NEAR(sa.world.y, 0, 1e-4f);
    EXPECT_NEAR(sb.world.x, x * 20.0f / 1920, 1e-4f);
    EXPECT_NEAR(sb.world.y, 10, 1e-4f);
    EXPECT_EQ(sa.room, "1111");
    EXPECT_EQ(sb.room, "2222");
    EXPECT_EQ(sa.coins, 300);
    EXPECT_EQ(sb.coins, 700);
    // One seed, two sources: the interleaved draws do not take from each other.
    EXPECT_EQ(sa.draw, sb.draw);
  }
  EXPECT_EQ(b.rt.FindObjectsOfType<LevelManager>().size(), 1u);
}

}  // namespace
}  // namespace game
