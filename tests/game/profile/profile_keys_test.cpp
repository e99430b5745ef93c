// The profile keys on a fresh install and on values a tool or an older build may have left behind.
#include "game/profile/profile_keys.h"

#include <gtest/gtest.h>

#include "tests/game/profile/profile_fixture.h"

namespace game {
namespace {

using ProfileKeys = ProfileFixture;

// Sets the typed keys against the raw store: a value written through one is read back through the
// other, so both the stored name and the default are fixed. A changed name would make existing
// profiles look unwritten, and a changed default would alter what a fresh install sees. Each test
// has its own in-memory store.
struct IntDefault {
  // Points at the game's own key object, so the name and default under test are the ones the game
  // uses.
  const ProfileKey<int32_t>* key;
  const char* storedName;
  int32_t value;
};

// The defaults the rules of other screens depend on, with the stored name each key must use.
const IntDefault kIntDefaults[] = {
    {&keys::kCoins, "coins", 5000},
    {&keys::kGems, "gems", 15},
    {&keys::kExistingPlayer, "existing_player_v1.5", 1},
    {&keys::kShowHelp, "show_help", 1},
    {&keys::kAudio, "audio", 1},
    {&keys::kVibrate, "vibrate", 1},
    {&keys::kShowCustomMessage, "show_custom_message", 0},
    {&keys::kEnabledCustomMessage, "enabled_custom_message", 0},
    {&keys::kLevel, "level", 1},
    {&keys::kXp, "xp", 0},
    {&keys::kLevelUp, "level_up", 0},
    {&keys::kCanShowRateUs, "can_show_rate_us", 1},
    {&keys::kLastDay, "last_day", 100},
    {&keys::kDoubleCoin, "double_coin", 100},
    {&keys::kStriker, "striker", 0},
    {&keys::kFirstLaunch, "first_launch", 1},
    {&keys::kUserTurn, "user_turn", 1},
    {&keys::kHitHelp, "hit_help", 1},
    {&keys::kOpponentHitHelp, "opponent_hit_help", 1},
};

TEST_F(ProfileKeys, NeverWrittenIntKeysReadTheirDefaultAndWritesLandUnderTheStoredName) {
  for (const IntDefault& c : kIntDefaults) {
    SCOPED_TRACE(c.storedName);
    EXPECT_EQ(c.key->Get(), c.value);
    EXPECT_FALSE(Store().HasKey(c.storedName)) << "a read must not write the default";
    // Adding 7 makes the written value differ from the default. The fallback of -1 in the next
    // check matches none of these values, so a write under another name cannot pass.
    ASSERT_TRUE(c.key->Set(c.value + 7));
    EXPECT_EQ(Store().GetInt(c.storedName, -1), c.value + 7);
  }
}

TEST_F(ProfileKeys, NeverWrittenStringKeysReadTheirDefault) {
  EXPECT_EQ(keys::kName.Get(), "");
  EXPECT_EQ(keys::kStrikers.Get(), "0");
  EXPECT_EQ(keys::kMasterStrikeTime.Get(), "636913312439118356");
  keys::kStrikers.Set("0:4");
  EXPECT_EQ(Store().GetString("strikers"), "0:4");
}

TEST_F(ProfileKeys, KeysWithoutOneDefaultGiveTheReadersDefault) {
  // The avatar has two defaults, and the reader picks one: 0 or -1 for the same unwritten key.
  // Once a value is stored, as with 3 below, the reader's choice no longer matters.
  EXPECT_EQ(keys::kAvatar.Get(keys::kAvatarDefault), 0);
  EXPECT_EQ(keys::kAvatar.Get(keys::kAvatarSocialPicture), -1);
  EXPECT_EQ(keys::kNextXp.Get(250), 250);
  keys::kAvatar.Set(3);
  EXPECT_EQ(keys::kAvatar.Get(keys::kAvatarSocialPicture), 3);
}

TEST_F(ProfileKeys, FirstStakeOnAFreshInstallIsTakenFromTheDefaultBalance) {
  // The read supplies 5000 although nothing is stored, and the write makes the balance real: 5000
  // - 250 = 4750. Gems go from 15 to 16 in the same way.
  keys::kCoins.Set(keys::kCoins.Get() - 250);
  keys::kGems.Set(keys::kGems.Get() + 1);
  EXPECT_EQ(keys::kCoins.Get(), 4750);
  EXPECT_EQ(keys::kGems.Get(), 16);
}

TEST_F(ProfileKeys, AValueOfTheOtherKindReadsAsTheDefault) {
  // Each key is stored as the opposite kind, text for coins and a number for the name. The typed
  // reads give their defaults and attempt no conversion, so 5 does not become "5".
  Store().SetString("coins", "lots");
  Store().SetInt("name", 5);
  EXPECT_EQ(keys::kCoins.Get(), 5000);
  EXPECT_EQ(keys::kName.Get(), "");
}

}  // namespace
}  // namespace game
