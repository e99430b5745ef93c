/*
 * Runs the striker store on the entries' states, which are rebuilt from the profile at each
 * opening and then kept in step by Equip. A press on an entry goes to BoughtStriker, which equips
 * an owned striker at once, or else opens the shortage panel or the confirmation. The
 * confirmation's BuyStriker acts on the strikerIndex left by that press, checks the balance again,
 * stores and equips the striker and then takes the price. Equipping ends by storing the index and
 * telling the leader board manager.
 */
#include "game/menu/store_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/published_fields.h"
#include "engine/store/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/menu_sound.h"
#include "game/menu/short_amount.h"
#include "game/profile/leader_board_manager.h"
#include "game/profile/profile_formats.h"
#include "game/profile/profile_keys.h"

namespace game {
namespace {

void Show(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

const char* StateName(StoreManager::StrikerState s) {
  switch (s) {
    case StoreManager::StrikerState::BUY: return "BUY";
    case StoreManager::StrikerState::EQIP: return "EQIP";
    case StoreManager::StrikerState::EQIPPED: return "EQIPPED";
  }
  return "?";
}

// Returns the key itself, not the amount, so a purchase reads and writes the same currency.
const ProfileKey<int32_t>& Balance(StoreManager::StrikerBuyMode mode) {
  return mode == StoreManager::StrikerBuyMode::GEM ? keys::kGems : keys::kCoins;
}

void TellStrikerChanged() {
  if (LeaderBoardManager* board = LeaderBoardManager::getInstance()) board->UpdatePlayerStriker();
}

}  // namespace

StoreManager* StoreManager::instance = nullptr;

StoreManager::~StoreManager() {
  // Clears the shared pointer just when it still points here, so a store created later is not
  // lost.
  if (instance == this) instance = nullptr;
}

void StoreManager::ShowStrore() {
  PlayClick();
  ComputeStates();
  for (int i = 0; i < static_cast<int>(strikers.size()); ++i) ShowEntry(i);
  ShowBalances();
  Show(storePanel, true);
}

// Derives each state from the owned list and the equipped index. If the list holds 0 and 2 and
// striker 2 is equipped, then of four entries 0 is EQIP, 2 is EQIPPED, and 1 and 3 are BUY.
void StoreManager::ComputeStates() {
  const int equipped = keys::kStriker.Get();
  const std::string list = keys::kStrikers.Get();
  std::vector<int> owned = ParseStrikerList(list);
  for (int i = 0; i < static_cast<int>(strikers.size()); ++i) {
    StrikerState& state = strikers[i].state;
    // With nothing stored as owned, the equipped striker alone is usable and the others are for
    // sale.
    if (list.empty()) {
      state = i == equipped ? StrikerState::EQIPPED : StrikerState::BUY;
    } else if (std::find(owned.begin(), owned.end(), i) != owned.end()) {
      state = i == equipped ? StrikerState::EQIPPED : StrikerState::EQIP;
    } else {
      // Striker 0 can be used without being in the list.
      state = i == 0 ? StrikerState::EQIP : StrikerState::BUY;
    }
  }
}

// Draws one entry from its state; index must be valid, since it is not checked here. Labels and
// pictures the scene left unset are skipped.
void StoreManager::ShowEntry(int index) {
  Striker& s = strikers[index];
  auto setText = [&](const std::string& t) {
    if (s.text) s.text->text = t;
  };
  auto setIcon = [&](bool shown) {
    if (s.coinImage) s.coinImage->object()->SetActive(shown);
  };
  auto setBackground = [&](const std::string& sprite) {
    if (s.buttonImage) s.buttonImage->sprite = sprite;
  };
  if (s.stateText)
    s.stateText->text = s.state == StrikerState::EQIPPED ? "IN USE" : s.state == StrikerState::EQIP ? "USE" : "";
  switch (s.state) {
    case StrikerState::EQIPPED:
      setText("");
      // The selector is just switched on here; Equip hides it on the entry that loses its place.
      if (s.selector) s.selector->object()->SetActive(true);
      setIcon(false);
      setBackground(inUseSprite);
      break;
    case StrikerState::EQIP:
      setText("");
      setIcon(false);
      setBackground(useSprite);
      break;
    case StrikerState::BUY:
      setIcon(true);
      setText(std::to_string(s.price));
      setBackground(buySprite);
      break;
  }
}

void StoreManager::ShowBalances() {
  if (coinsText) coinsText->text = ShortAmount(keys::kCoins.Get());
  if (gemText) gemText->text = ShortAmount(keys::kGems.Get());
}

// Handles a press on an entry whatever its state. An index outside the catalogue is ignored, and a
// press on the striker in use does nothing beyond recording clickedStriker.
void StoreManager::BoughtStriker(int index) {
  if (index < 0 || index >= static_cast<int>(strikers.size())) return;
  clickedStriker = index;
  const Striker& s = strikers[index];
  if (s.state == StrikerState::EQIP) {
    PlayClick();
    Equip(index);
    return;
  }
  if (s.state == StrikerState::EQIPPED) return;
  // Remembered for BuyStriker, which takes no index of its own.
  strikerIndex = index;
  PlayClick();
  const bool gems = s.buyMode == StrikerBuyMode::GEM;
  const std::string unit = gems ? " gems" : " coins";
  const int balance = Balance(s.buyMode).Get();
  // A balance equal to the price is enough. With 320 coins and a price of 500 the message asks for
  // 180 more.
  if (balance < s.price) {
    if (coinsMessage) coinsMessage->text = "You need " + std::to_string(s.price - balance) + " more" + unit;
    Show(noCoinsPanel, true);
    return;
  }
  if (buyMessage) buyMessage->text = "Buy this striker for " + std::to_string(s.price) + unit + "?";
  Show(buyConfirmDialog, true);
}

void StoreManager::BuyStriker() {
  Show(buyConfirmDialog, false);
  PlayClick();
  // strikerIndex is -1 until an entry for sale has been pressed, and a confirmation without one
  // buys nothing.
  if (strikerIndex < 0 || strikerIndex >= static_cast<int>(strikers.size())) return;
  const Striker& s = strikers[strikerIndex];
  const ProfileKey<int32_t>& balance = Balance(s.buyMode);
  // Checked again here: the balance may have changed since the confirmation opened.
  if (balance.Get() < s.price) return;
  // The striker is stored before the price is taken: a run cut off between the two writes leaves the player
  // with the striker and the coins, never with neither.
  const int bought = strikerIndex;
  // This also equips the striker, so a purchase is in use straight away.
  OnStrikerPurchased(bought);
  balance.Set(balance.Get() - s.price);
  ShowBalances();
  PlayMenuSound(AudioManager::PLAY_COIN_COLLECT);
}

// Adds the striker to the stored list unless it is there already, so a repeated call does not list
// it twice, and equips it in either case.
void StoreManager::OnStrikerPurchased(int index) {
  const std::string list = keys::kStrikers.Get();
  std::vector<int> owned = ParseStrikerList(list);
  if (list.empty() || std::find(owned.begin(), owned.end(), index) == owned.end())
    keys::kStrikers.Set(AddToStrikerList(list, index));
  Equip(index);
}

// Moves the EQIPPED state to the given entry and turns the previous holder back to EQIP, redrawing
// just these entries. The caller must make sure the striker is owned, as no check is made here.
void StoreManager::Equip(int index) {
  for (int i = 0; i < static_cast<int>(strikers.size()); ++i) {
    Striker& s = strikers[i];
    if (i == index) {
      s.state = StrikerState::EQIPPED;
      ShowEntry(i);
    } else if (s.state == StrikerState::EQIPPED) {
      s.state = StrikerState::EQIP;
      ShowEntry(i);
      if (s.selector) s.selector->object()->SetActive(false);
    }
  }
  // Stored before the board is told, so that the profile already holds the new striker when it is
  // called.
  keys::kStriker.Set(index);
  TellStrikerChanged();
}

// Nothing has been stored or charged before the confirmation, so closing the dialog is all a
// cancel needs.
void StoreManager::CanceBuyStriker() {
  PlayClick();
  Show(buyConfirmDialog, false);
}

void StoreManager::CloseBuyCoins() { Show(noCoinsPanel, false); }

// The entries in memory keep their states until ShowStrore computes them again.
void StoreManager::Clear() { engine::PreferenceStore::Current().DeleteAll(); }

CARROM_PUBLISH_RECORD(StoreManager::Striker, CARROM_FIELD_AS(state, StateName), CARROM_FIELD(price),
                      engine::Field("buyMode", [](const Self& s) { return s.buyMode == StoreManager::StrikerBuyMode::GEM ? "GEM" : "COIN"; }))

CARROM_PUBLISH(StoreManager, CARROM_FIELD(strikers), CARROM_FIELD(clickedStriker), CARROM_FIELD(strikerIndex))

}  // namespace game
