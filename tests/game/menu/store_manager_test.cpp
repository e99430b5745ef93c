// The striker store in the menu scene: the states a profile opens it with, buying with coins and with gems, not
// enough of either, equipping, and the equipped striker on both strikers of the next pass-and-play match.
#include "game/menu/store_manager.h"

#include "engine/render/sprite_renderer.h"
#include "tests/game/menu/menu_fixture.h"

namespace game {
namespace {

using State = StoreManager::StrikerState;

class StoreTest : public MenuFixture {
 protected:
  // Brings up the menu, opens the store through its button and keeps the StoreManager for States.
  // Profile values the store should open with must be written before this call.
  void Open() {
    Start();
    Click("StoreButton");
    store = rt.FindObjectOfType<StoreManager>();
    ASSERT_NE(store, nullptr);
  }
  std::vector<State> States() const {
    std::vector<State> states;
    for (const auto& s : store->strikers) states.push_back(s.state);
    return states;
  }
  // Goes through the confirmation dialog, so the striker must be for sale and the balance must
  // cover its price; the same button equips an owned striker without a dialog.
  void Buy(int index) {
    Click("Striker" + std::to_string(index) + " Button");
    ASSERT_TRUE(Shown("BuyConfirmDialog"));
    Click("BuyButton");
  }
  StoreManager* store = nullptr;
};

// Short names keep the eight-entry lists below readable; U is a striker that is owned but not in
// use.
constexpr State B = State::BUY, U = State::EQIP, E = State::EQIPPED;

TEST_F(StoreTest, AFreshProfileHasTheFirstStrikerInUseAndEveryOtherForSale) {
  Open();
  EXPECT_EQ(States(), (std::vector<State>{E, B, B, B, B, B, B, B}));
  EXPECT_EQ(TextOf("Striker0 State"), "IN USE");
  EXPECT_EQ(TextOf("Striker1 Price"), "1000");
  EXPECT_TRUE(Shown("Striker0 Selector"));
  EXPECT_TRUE(Shown("Striker1 Currency"));
  EXPECT_FALSE(Shown("Striker0 Currency"));
}

TEST_F(StoreTest, BuyingWithCoinsAndWithGemsStoresTheListAndEquipsAndEquippingKeepsTheList) {
  Open();
  Buy(1);  // 1000 coins
  EXPECT_EQ(Store().GetInt("coins", -1), 4000);
  EXPECT_EQ(Store().GetString("strikers"), "0:1");
  EXPECT_EQ(Store().GetInt("striker", -1), 1);
  EXPECT_EQ(TextOf("StoreCoins Text"), "4000");
  Buy(3);  // 10 gems, on a gem balance never written
  EXPECT_EQ(Store().GetInt("gems", -1), 5);
  EXPECT_EQ(Store().GetString("strikers"), "0:1:3");
  EXPECT_EQ(States(), (std::vector<State>{U, U, B, E, B, B, B, B}));
  EXPECT_FALSE(Shown("Striker1 Selector"));
  Click("Striker1 Button");
  EXPECT_FALSE(Shown("BuyConfirmDialog"));
  EXPECT_EQ(Store().GetInt("striker", -1), 1);
  EXPECT_EQ(Store().GetString("strikers"), "0:1:3");
  EXPECT_EQ(TextOf("Striker1 State"), "IN USE");
  EXPECT_EQ(TextOf("Striker3 State"), "USE");
  Click("CloseStoreButton");
  EXPECT_EQ(TextOf("CoinPill Text"), "4000") << "the home screen shows what the purchases left";
  EXPECT_EQ(TextOf("GemPill Text"), "5");
  Click("StoreButton");
  EXPECT_EQ(States(), (std::vector<State>{U, E, B, U, B, B, B, B})) << "reopened from the profile";
}

struct ShortCase {
  const char* label;
  const char* key;
  int balance;
  int striker;
  const char* message;
};

// Striker 1 costs 1000 coins, so 999 is 1 short; striker 5 costs 25 gems, so 5 is 20 short.
const ShortCase kShort[] = {
    {"OneCoinShort", "coins", 999, 1, "You need 1 more coins"},
    {"TwentyGemsShort", "gems", 5, 5, "You need 20 more gems"},
};

// StoreTest already brings in the gtest Test base, so the parameter comes from WithParamInterface;
// TestWithParam would add a second one.
class StoreShort : public StoreTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(StoreShort, NamesTheMissingAmountAndBuysNothing) {
  const ShortCase& c = GetParam();
  Store().SetInt(c.key, c.balance);
  Open();
  Click("Striker" + std::to_string(c.striker) + " Button");
  EXPECT_FALSE(Shown("BuyConfirmDialog"));
  EXPECT_TRUE(Shown("NotEnoughDialog"));
  EXPECT_EQ(TextOf("NotEnoughDialogMessage"), c.message);
  EXPECT_EQ(Store().GetInt(c.key, -1), c.balance);
  // A refused purchase leaves the list key unwritten as well as the balance unchanged.
  EXPECT_FALSE(Store().HasKey("strikers"));
  Click("NotEnoughOk");
  EXPECT_FALSE(Shown("NotEnoughDialog"));
}

INSTANTIATE_TEST_SUITE_P(Balances, StoreShort, ::testing::ValuesIn(kShort),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StoreTest, APriceEqualToTheBalanceLeavesNothingAndARepeatedEntryIsCleanedOnTheNextPurchase) {
  Store().SetInt("coins", 5000);
  Store().SetString("strikers", "0:2:2");
  Store().SetInt("striker", 2);
  Open();
  EXPECT_EQ(States(), (std::vector<State>{U, B, E, B, B, B, B, B}));
  // Written while the store is already open, so the purchase has to go by the balance at that
  // moment. Striker 5 costs 25 gems: an equal balance is enough and 0 remains.
  Store().SetInt("gems", 25);
  Buy(5);
  EXPECT_EQ(Store().GetInt("gems", -1), 0);
  EXPECT_EQ(Store().GetString("strikers"), "0:2:5");
}

TEST_F(StoreTest, CancellingBuysNothingAndTheEquippedStrikerIsOnBothStrikersOfTheNextPassAndPlay) {
  Open();
  Click("Striker4 Button");
  Click("CancelBuyButton");
  EXPECT_FALSE(Store().HasKey("strikers"));
  Buy(4);
  Click("CloseStoreButton");
  Click("PassAndPlayButton");
  ASSERT_EQ(rt.SceneName(), "OfflineMatch");
  Frames(2);
  // Both sides play with the one striker equipped in the profile, and buying it was enough to
  // equip it.
  for (const char* striker : {"StrikerBottom", "StrikerTop"})
    EXPECT_EQ(Find(striker)->GetComponent<engine::SpriteRenderer>()->sprite, "striker_4.png") << striker;
}

}  // namespace
}  // namespace game
