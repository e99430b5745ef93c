#pragma once
// What pays for a watched rewarded video that its caller gave no reward of its own: the menu's coin reward
// panel, which credits the coins and names the amount. The adverts manager finds it in the scene when the video
// ends, so the adverts never name the menu.
namespace game {

class RewardedVideoPayer {
 public:
  virtual ~RewardedVideoPayer() = default;
  virtual void showCoinRewardPanel(int coins, int xp) = 0;
};

}  // namespace game
