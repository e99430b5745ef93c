#pragma once
// StoreManager: the menu's striker store. Each catalogue entry is a striker look priced in coins or gems; once
// bought it can be equipped at any time. The owned list is the profile's "strikers", the equipped index its
// "striker" (which every match reads for the player's striker picture). States are recomputed from the profile
// each time the store opens; a purchase asks for confirmation and is stored whole (balance, list, equipped index)
// before the panel changes. Striker 0 is always usable.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class StoreManager : public engine::Component {
 public:
  CARROM_COMPONENT("StoreManager")

  enum class StrikerState : int32_t { BUY = 0, EQIP = 1, EQIPPED = 2 };
  enum class StrikerBuyMode : int32_t { COIN = 0, GEM = 1 };

  // One catalogue entry; entry i is striker i.
  struct Striker {
    engine::Text* text = nullptr;          // the price label (empty when owned)
    engine::Image* selector = nullptr;     // marks the equipped entry
    engine::Image* buttonImage = nullptr;  // the entry's button background
    engine::Image* coinImage = nullptr;    // the currency icon next to the price
    engine::Text* stateText = nullptr;     // what the button does for an owned striker: "USE" or "IN USE"
    StrikerState state = StrikerState::BUY;
    int price = 0;
    StrikerBuyMode buyMode = StrikerBuyMode::COIN;
  };

  engine::Object *storePanel = nullptr, *noCoinsPanel = nullptr, *buyConfirmDialog = nullptr;
  engine::Text *coinsMessage = nullptr, *buyMessage = nullptr, *coinsText = nullptr, *gemText = nullptr;
  std::string buySprite, useSprite, inUseSprite;
  std::vector<Striker> strikers;
  static StoreManager* instance;
  int clickedStriker = -1;
  int strikerIndex = -1;

  void ShowStrore();
  void BoughtStriker(int index);
  void BuyStriker();
  void CanceBuyStriker();
  void CloseBuyCoins();
  void OnStrikerPurchased(int index);
  // Erases the whole profile.
  void Clear();

  void Awake() override { instance = this; }
  ~StoreManager() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  void ComputeStates();
  void ShowEntry(int index);
  void Equip(int index);
  void ShowBalances();
};

}  // namespace game
