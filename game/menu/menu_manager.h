#pragma once
// MenuManager: the controller of the "menu" scene. At start it shows the balances, the settings toggles and the
// Veredo Razudu marker; its handlers (one per menu button, named as the buttons call them) switch panels, write
// the chosen game mode, city, stake and room code into LevelManager and load the match scene. It hosts the menu's
// small dialogs: not enough coins, the level-up reward, the forced update, quit, the leaderboard and the store.
// Each frame it checks the forced update and the back key (which opens the quit dialog).
//
// The scene builder sets the references below; a missing one is skipped. A match scene that is not part of this
// build shows the "coming soon" notice instead of loading. Everything that must outlive the menu goes to
// LevelManager or the profile; the menu itself keeps nothing.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "game/ads/rewarded_video_payer.h"

namespace engine {
class Animator;
class Image;
class InputField;
class Object;
class Text;
}  // namespace engine

namespace game {

class FacebookLogin;

class MenuManager : public engine::Component, public RewardedVideoPayer {
 public:
  CARROM_COMPONENT("MenuManager")

  static constexpr const char* kComingSoon = "Coming soon!";
  static constexpr const char* kRoomCodeHint = "Enter the four-digit room code.";
  static constexpr const char* kLinkRefused = "This link cannot be opened.";
  static constexpr const char* kNoOpener = "Nothing on this device can open that link.";

  // Scene values.
  float MarketAndroidVersion = 0.9f;
  bool showPlayersDropDown = false, canHaveFivePlayer = false;
  bool showBannerInGame = true, showBannerOffline = true;
  bool showCustomMessages = false;
  std::string forceUpdateMessage;
  std::string enabledAudio, diabledAudio;  // the "on" and "off" pictures of the three toggles
  std::string likeUsLink, followUsLink;      // the maker's social page and web site

  // Panels and texts of the menu.
  engine::Animator* anim = nullptr;  // receives "fade" on panel changes
  engine::Object* title = nullptr;     // the game's title over the home panels
  engine::Text* titleText = nullptr;  // the heading of the other panels
  engine::Object *mainMenu = nullptr, *helpFirstMenu = nullptr, *rewardContainer = nullptr;
  engine::Object *betPanel = nullptr, *privateGamePanel = nullptr, *joinPanel = nullptr;
  engine::Object* computerLevelPanel = nullptr;
  engine::InputField* codeField = nullptr;
  engine::Text* codeHint = nullptr;
  engine::Object* noCoinsPanel = nullptr;
  engine::Text* noCoinsText = nullptr;
  engine::Object* levelUpPanel = nullptr;
  engine::Text* levelUpText = nullptr;
  engine::Object* forceUpdatePanel = nullptr;
  engine::Text* forceUpdateText = nullptr;
  engine::Object *quitPanel = nullptr, *leaderBoardPanel = nullptr, *storePanel = nullptr;
  engine::Object *settingsPanel = nullptr, *playerPanel = nullptr, *rateUsPanel = nullptr;
  engine::Text *coinText = nullptr, *gemText = nullptr;
  engine::Object *masterStrikeIcon = nullptr, *masterStrikeLabel = nullptr;
  engine::Component* masterStrikeAnimation = nullptr;  // off until the play is open; its object's first child is
                                                       // the "free play" marker
  engine::Object *playButton = nullptr, *helpButton = nullptr, *settingsButton = nullptr;
  engine::Object *createRoomButton = nullptr, *playerCountList = nullptr;
  engine::Image *audioToggle = nullptr, *vibrationToggle = nullptr, *customMessageToggle = nullptr;
  engine::Animator* notice = nullptr;  // short messages: coming soon, a refused link
  engine::Text* noticeText = nullptr;
  engine::Object* loader = nullptr;  // shown while a match scene loads

  // Rewards: the watch-video panel, the coin reward panel, the invite panel.
  engine::Object *watchPanel = nullptr, *watchVideoButton = nullptr, *rewardPanel = nullptr, *invitePanel = nullptr;
  engine::Text *watchMessage = nullptr, *watchXpText = nullptr, *rewardText = nullptr;
  engine::Text *shareXpText = nullptr, *inviteXpText = nullptr;
  FacebookLogin* facebookLogin = nullptr;

  // The advertising controller's banner, when there is one (shown when called with true).
  std::function<void(bool)> showBanner;

  // Run-time state.
  float AppVersion = 0;
  bool appVersionKnown = false;
  std::string packagname;
  int coins = 0;

  static std::string getRepresentationcoins(int amount);
  static bool IsMasterStrikeReady();
  void CanShowLevelUp();
  void OpenGameRoom(const std::string& roomId);

  // Handlers of the menu buttons.
  void OnMultiplyerClicked();
  void OnPlayerSelected(int playerIndex);
  void OnPlayGameClicked(int city);
  void GoBackToMenu();
  void OnOfflineClicked();
  // "Play vs computer": the level panel, then the level stored in the profile and the ComputerMatch scene.
  void OnVsComputerClicked();
  void CloseComputerLevelPanel();
  void OnComputerLevelChosen(int level);
  void OnPlayWithFriendsClicked();
  void ClosePrivateMatchPanel();
  void OnCreateRoomClicked();
  void OnJoinRoomClicked();
  void closeEnterJoinPanel();
  void OnJoinUserEnteredRoom();
  void LaunchHelpMode();
  void LaunchLesson();  // the lesson after the tutorial, until it is done
  void HelpItemClicked() { LaunchHelpMode(); }
  void LaunchMasterStrike();
  void LaunchCardGame();
  void closeNoCoinsAlert();
  void CollectLevelUpCoins();
  void ShowLeaderBoard();
  void OnClickAllTimeLeaderBoard();
  void OnClickTodaysLeaderBoard();
  void OnClickWeeksLeaderBoard();
  void ClearLeadeboard();
  void HideLeaderBoard();
  void CloseStore();
  void QuitGame();
  void CancelQuit();
  void UpdateBalances();  // the coin and gem texts from the profile

  // Settings, sharing and rating (menu_settings.cpp).
  void ShowSettings();
  void CloseSettings();
  void ToggleAudio();
  void ToggleVibration();
  void ToggleCustomMessage();
  void ShareApp();
  void LikeUs();
  void FollowUs();
  void RateUs() { UpdateApp(); }
  void UpdateApp();
  void RateUsClicked();
  void RateUsLaterClicked();

  // Rewards and invitations (menu_rewards.cpp).
  void watchAdClicked();
  void WatchVideoClicked();
  void watchAdCloseClicked();
  // Credits the coins and names them in the reward panel; `xp` is not used.
  void showCoinRewardPanel(int coins, int xp) override;
  void rewardedDialogOkClicked();
  void FacebooInviteClicked();
  void FacebookInviteCloseClicked();
  void InviteFacebookFriends();
  void ShareFacebook();

  void ShowNotice(const std::string& text);
  // Opens a link, and says so on screen when it cannot be opened.
  void OpenLink(const std::string& url);
  void ShowHome();  // the title, the reward container, the marker and the main panel chosen by "show_help"

  void Awake() override;
  void Start() override;
  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  void Fade();
  void BannerRule(bool show);
  void LoadMatch(const std::string& scene);
  void ShowToggle(engine::Image* toggle, bool on);
};

}  // namespace game
