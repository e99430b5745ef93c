/*
 * Checks that the vibrate preference gates Vibration::Vibrate: by default the call succeeds and is
 * counted, and with the flag at 0 it returns false and leaves the count alone.
 */
#include "game/profile/vibration.h"

#include <gtest/gtest.h>

#include "game/profile/profile_keys.h"
#include "tests/game/profile/profile_fixture.h"

namespace game {
namespace {

using VibrationTest = ProfileFixture;

TEST_F(VibrationTest, VibratesOnlyWhileTheFlagIsOne) {
  int before = Vibration::Count();
  EXPECT_TRUE(Vibration::Vibrate()) << "on by default";
  keys::kVibrate.Set(0);
  EXPECT_FALSE(Vibration::Vibrate());
  EXPECT_EQ(Vibration::Count(), before + 1);
}

}  // namespace
}  // namespace game
