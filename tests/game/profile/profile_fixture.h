#pragma once
// A runtime on a fresh in-memory profile, with the local clock fixed and the log kept off stderr. Everything it
// changes (the installed store, the clock) is put back when the test ends.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/local_clock.h"
#include "engine/store/preference_store.h"

namespace game {

class ProfileFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::PreferenceStore::Install(engine::PreferenceStore::InMemory());
    SetToday(2024, 3, 15);
  }
  void TearDown() override {
    engine::LocalClock::SetOverride(std::nullopt);
    engine::PreferenceStore::Install(std::nullopt);
  }
  static void SetToday(int year, int month, int day) {
    engine::LocalClock::SetOverride(engine::LocalDateTime{year, month, day, 12, 0, 0, 0});
  }
  static engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

  engine::Runtime rt;
  engine::Runtime::Scope current{rt};  // the test reads the managers, the camera and references between frames
};

}  // namespace game
