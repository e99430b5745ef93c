// The menu's settings panel, its links out, the share button and the answers to the rate prompt.
#include "engine/platform/device.h"
#include "engine/ui/image.h"
#include "game/menu/links.h"
#include "game/menu/menu_manager.h"
#include "game/menu/menu_sound.h"
#include "game/menu/share_manager.h"
#include "game/profile/profile_keys.h"

namespace game {
namespace {

void Show(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

// Hides the parts of the home screen one by one; CloseSettings brings them back through ShowHome.
void MenuManager::ShowSettings() {
  Fade();
  BannerRule(false);
  PlayClick();
  Show(title, false);
  Show(mainMenu, false);
  Show(helpFirstMenu, false);
  Show(rewardContainer, false);
  Show(settingsPanel, true);
  Show(playerPanel, false);
  // Until the player first uses the quick-message toggle it shows the menu's own setting.
  if (keys::kEnabledCustomMessage.Get() == 0) ShowToggle(customMessageToggle, showCustomMessages);
}

// ShowHome chooses the main panel again from "show_help", so what returns is not simply the panel
// that was open before.
void MenuManager::CloseSettings() {
  Fade();
  Show(playerPanel, true);
  ShowHome();
  BannerRule(true);
  PlayClick();
  Show(settingsPanel, false);
}

// Switching off returns without a click. Switching on stores the setting before the click, so that
// the sound is played under the new value.
void MenuManager::ToggleAudio() {
  if (keys::kAudio.Get() == 1) {
    keys::kAudio.Set(0);
    ShowToggle(audioToggle, false);
    return;
  }
  ShowToggle(audioToggle, true);
  keys::kAudio.Set(1);
  PlayClick();
}

void MenuManager::ToggleVibration() {
  // Any stored value other than 1 counts as off, so the next press turns vibration on and stores
  // 1.
  bool on = keys::kVibrate.Get() != 1;
  keys::kVibrate.Set(on ? 1 : 0);
  ShowToggle(vibrationToggle, on);
  PlayClick();
}

void MenuManager::ToggleCustomMessage() {
  // Records that the player has used this toggle; from then on ShowSettings no longer draws the
  // menu's own default over it.
  keys::kEnabledCustomMessage.Set(1);
  bool on = keys::kShowCustomMessage.Get() != 1;
  keys::kShowCustomMessage.Set(on ? 1 : 0);
  ShowToggle(customMessageToggle, on);
  PlayClick();
}

void MenuManager::ShareApp() {
  PlayClick();
  if (ShareManager* share = ShareManager::insatnce) share->ShareAndroidText(links::MenuShareText());
}

void MenuManager::OpenLink(const std::string& url) {
  // The notice appears when the device reports that it did not open the link.
  if (!engine::Device::OpenLink(url)) ShowNotice(kLinkRefused);
}

void MenuManager::UpdateApp() {
  PlayClick();
  OpenLink(links::StorePage(packagname));
}

void MenuManager::LikeUs() {
  PlayClick();
  OpenLink(likeUsLink);
}

void MenuManager::FollowUs() {
  PlayClick();
  OpenLink(followUsLink);
}

void MenuManager::RateUsClicked() {
  PlayClick();
  keys::kCanShowRateUs.Set(0);
  OpenLink(links::StorePage(packagname));  // as UpdateApp does, without its second click
  Show(rateUsPanel, false);
}

void MenuManager::RateUsLaterClicked() {
  PlayClick();
  Show(rateUsPanel, false);
}

}  // namespace game
