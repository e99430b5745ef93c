// The menu's rewards: the watch-video panel and its button, the coin reward panel, and the invite panel.
#include "engine/ui/text.h"
#include "game/ads/ads_manager_new.h"
#include "game/menu/facebook_login.h"
#include "game/menu/menu_manager.h"
#include "game/menu/menu_sound.h"
#include "game/profile/leader_board_manager.h"
#include "game/profile/profile_keys.h"

namespace game {
namespace {

// A panel the scene left unset is skipped, so the handlers below need no null checks of their own.
void Show(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

void SetText(engine::Text* t, const std::string& text) {
  if (t) t->text = text;
}

}  // namespace

// The panel opens even when no ads or leader board manager is live; the text that manager would
// have filled then keeps what it showed before.
void MenuManager::watchAdClicked() {
  PlayClick();
  Show(watchPanel, true);
  if (AdsManager_new* ads = AdsManager_new::getInstance())
    SetText(watchMessage, "Watch a video to get " + std::to_string(ads->WATCH_AD_COINS) + " coins.");
  if (LeaderBoardManager* board = LeaderBoardManager::getInstance())
    SetText(watchXpText, std::to_string(board->REWARDED_AD_XP) + " XP");
}

void MenuManager::WatchVideoClicked() {
  PlayClick();
  if (AdsManager_new* ads = AdsManager_new::getInstance()) ads->showRewardedVideo();
  // Hidden for a while, so that one video cannot be asked for twice.
  Show(watchVideoButton, false);
  Invoke("ReEnableButton", 5);
}

void MenuManager::watchAdCloseClicked() {
  PlayClick();
  Show(watchPanel, false);
}

// Credits the coins at the moment the panel opens, not when the player confirms it, so each call
// pays once more.
void MenuManager::showCoinRewardPanel(int coins, int) {
  Show(rewardPanel, true);
  Show(watchPanel, false);
  SetText(rewardText, "You have received " + std::to_string(coins) + " coins.");
  // The parameter hides the member of the same name, so the amount added is the caller's: with 300
  // stored and 50 awarded the profile then holds 350.
  keys::kCoins.Set(keys::kCoins.Get() + coins);
  // Has to follow the write above, because the balance texts are read from the profile.
  UpdateBalances();
  PlayMenuSound(AudioManager::PLAY_COIN_COLLECT);
}

// Nothing is paid here: showCoinRewardPanel has already stored the coins.
void MenuManager::rewardedDialogOkClicked() { Show(rewardPanel, false); }

// Both XP texts are taken from the leader board manager at each opening, so they follow its
// current values.
void MenuManager::FacebooInviteClicked() {
  PlayClick();
  Show(invitePanel, true);
  if (LeaderBoardManager* board = LeaderBoardManager::getInstance()) {
    SetText(shareXpText, std::to_string(board->FACEBOOK_SHARE_XP) + " XP");
    SetText(inviteXpText, std::to_string(board->INVITE_FRIEND_XP) + " XP");
  }
}

void MenuManager::FacebookInviteCloseClicked() {
  PlayClick();
  Show(invitePanel, false);
}

// Without a login component the button still clicks but does nothing more.
void MenuManager::InviteFacebookFriends() {
  PlayClick();
  if (facebookLogin) facebookLogin->Challenge();
}

void MenuManager::ShareFacebook() {
  PlayClick();
  if (facebookLogin) facebookLogin->ShareFacebook();
}

}  // namespace game
