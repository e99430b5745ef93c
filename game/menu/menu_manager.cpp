#include "game/menu/menu_manager.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/menu/master_strike_ready.h"
#include "game/menu/menu_sound.h"
#include "game/menu/short_amount.h"
#include "game/profile/leader_board_manager.h"
#include "game/profile/level_manager.h"
#include "game/profile/profile_keys.h"

namespace game {
namespace {

using Mode = LevelManager::GameMode;

void Show(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

void SetText(engine::Text* t, const std::string& text) {
  if (t) t->text = text;
}

void SetMode(Mode mode) {
  if (LevelManager* levels = LevelManager::getInstance()) levels->gameMode = mode;
}

// The version text read as a decimal number: its leading number ("1.0" of "1.0.0"); nullopt when it does not
// start with one.
std::optional<float> ParseVersion(const std::string& text) {
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  // strtof returns 0 both for "0" and for text without a number; only the end pointer still at the
  // start tells the second case.
  if (end == text.c_str()) return std::nullopt;
  return std::fabs(v);
}

}  // namespace

std::string MenuManager::getRepresentationcoins(int amount) { return ShortAmount(amount); }

bool MenuManager::IsMasterStrikeReady() { return game::IsMasterStrikeReady(); }

// The methods are registered under text names, which the compiler does not check, so renaming a
// method leaves its text as it was.
void MenuManager::Awake() {
  RegisterMethod("CanShowLevelUp", [this] { CanShowLevelUp(); });
  RegisterMethod("ReEnableButton", [this] {
    if (watchVideoButton) watchVideoButton->SetActive(true);
  });
}

void MenuManager::Start() {
  if (auto version = ParseVersion(engine::Device::AppVersion())) {
    AppVersion = *version;
    appVersionKnown = true;
  } else {
    // No forced update on a version we cannot read: better a playable build than a locked one.
    engine::Log::Warn("menu: the version '%s' is not a decimal number", engine::Device::AppVersion().c_str());
  }
  packagname = engine::Device::AppId();
  UpdateBalances();
  ShowToggle(audioToggle, keys::kAudio.Get() == 1);
  ShowToggle(vibrationToggle, keys::kVibrate.Get() == 1);
  ShowToggle(customMessageToggle, keys::kShowCustomMessage.Get() == 1);
  if (IsMasterStrikeReady() && masterStrikeAnimation) {
    masterStrikeAnimation->SetEnabled(true);
    Show(masterStrikeAnimation->object()->GetChild(0), true);
  }
  // Each start of the menu goes back to two players; OnPlayerSelected raises the number
  // afterwards.
  if (LevelManager* levels = LevelManager::getInstance()) levels->maxPlayer = 2;
}

void MenuManager::Update() {
  if (appVersionKnown && AppVersion < MarketAndroidVersion && forceUpdatePanel && !forceUpdatePanel->activeSelf()) {
    SetText(forceUpdateText, forceUpdateMessage);
    Show(forceUpdatePanel, true);
  }
  if (engine::Input::BackPressed()) {
    PlayClick();
    Show(quitPanel, true);
  }
  if (engine::Device::TakeLinkFailure()) ShowNotice(kNoOpener);
}

// Reads both keys again instead of trusting coins, which is only a copy from the last call.
void MenuManager::UpdateBalances() {
  coins = keys::kCoins.Get();
  SetText(coinText, getRepresentationcoins(coins));
  SetText(gemText, getRepresentationcoins(keys::kGems.Get()));
}

void MenuManager::Fade() {
  if (anim) anim->SetTrigger("fade");
}

void MenuManager::BannerRule(bool show) {
  if (showBanner) showBanner(show);
}

// The same two sprites serve the audio, vibration and custom message toggles.
void MenuManager::ShowToggle(engine::Image* toggle, bool on) {
  if (toggle) toggle->sprite = on ? enabledAudio : diabledAudio;
}

void MenuManager::ShowNotice(const std::string& text) {
  SetText(noticeText, text);
  if (notice) notice->SetTrigger("show");
}

void MenuManager::LoadMatch(const std::string& scene) {
  // Tested before the loader is shown, which would otherwise stay over the menu with no scene
  // change to remove it.
  if (!runtime().HasScene(scene)) {
    ShowNotice(kComingSoon);
    return;
  }
  Show(loader, true);
  runtime().LoadScene(scene);
}

// Shows exactly one of the two menus: helpFirstMenu while the show-help key is 1, mainMenu
// otherwise. The settings and help buttons are not restored here; GoBackToMenu does that itself.
void MenuManager::ShowHome() {
  Show(title, true);
  Show(rewardContainer, true);
  Show(betPanel, false);
  Show(masterStrikeIcon, true);
  Show(masterStrikeLabel, true);
  bool helpFirst = keys::kShowHelp.Get() == 1;
  Show(helpFirstMenu, helpFirst);
  Show(mainMenu, !helpFirst);
}

void MenuManager::CanShowLevelUp() {
  if (keys::kLevelUp.Get() != 1) return;
  // Cleared before the panel opens, so a second call does not announce the same level again.
  keys::kLevelUp.Set(0);
  PlayMenuSound(AudioManager::PLAY_WIN);
  Show(levelUpPanel, true);
  SetText(levelUpText, std::to_string(keys::kLevel.Get()));
}

void MenuManager::CollectLevelUpCoins() {
  Show(levelUpPanel, false);
  keys::kLevelUp.Set(0);
  PlayMenuSound(AudioManager::PLAY_COIN_COLLECT);
  keys::kCoins.Set(keys::kCoins.Get() + 1000);
  UpdateBalances();
  // coins is up to date only because UpdateBalances has just read the key: from 5000 the board is
  // sent 6000.
  if (LeaderBoardManager* board = LeaderBoardManager::getInstance()) board->UpdatePlayerCoins(coins);
}

// Fills in the code but does not join; the player still confirms, and OnJoinUserEnteredRoom checks
// the code.
void MenuManager::OpenGameRoom(const std::string& roomId) {
  Show(privateGamePanel, true);
  Show(joinPanel, true);
  if (codeField) codeField->text = roomId;
}

void MenuManager::OnMultiplyerClicked() {
  Fade();
  Show(title, false);
  Show(mainMenu, false);
  Show(helpFirstMenu, false);
  Show(rewardContainer, false);
  PlayClick();
  SetText(titleText, "MULTIPLAYER");
  SetMode(Mode::MULTIPLAYER);
  Show(betPanel, true);
  Show(playButton, true);
  for (engine::Object* o : {settingsButton, joinPanel, createRoomButton, helpButton, masterStrikeIcon,
                            masterStrikeLabel})
    Show(o, false);
  Show(playerCountList, showPlayersDropDown);
}

void MenuManager::OnPlayerSelected(int playerIndex) {
  // The list starts at three players, so index 0 gives 3 and index 1 gives 4.
  if (LevelManager* levels = LevelManager::getInstance()) levels->maxPlayer = playerIndex + 3;
  PlayClick();
}

void MenuManager::OnPlayGameClicked(int city) {
  LevelManager::Bet stake = LevelManager::StakeForCity(city);
  if (LevelManager* levels = LevelManager::getInstance()) {
    levels->city = static_cast<LevelManager::City>(city);
    levels->gameBet = stake;
  }
  PlayClick();
  int balance = keys::kCoins.Get();
  // The stake's enum value is itself the price in coins.
  int price = static_cast<int>(stake);
  // A balance equal to the price is enough. With 300 coins and a price of 500 the panel asks for
  // 200 more. Nothing is deducted here.
  if (balance < price) {
    SetText(noCoinsText, "You need " + std::to_string(price - balance) + " more coins.");
    Show(noCoinsPanel, true);
    return;
  }
  BannerRule(showBannerInGame);
  SetMode(Mode::MULTIPLAYER);
  LoadMatch("OnlineMatch");
}

void MenuManager::GoBackToMenu() {
  Fade();
  ShowHome();
  PlayClick();
  Show(settingsButton, true);
  Show(helpButton, true);
  BannerRule(true);
}

void MenuManager::OnOfflineClicked() {
  SetMode(Mode::OFFLINE_MODE);
  PlayClick();
  BannerRule(showBannerOffline);
  LoadMatch("OfflineMatch");
}

void MenuManager::OnVsComputerClicked() {
  Fade();
  PlayClick();
  Show(computerLevelPanel, true);
}

void MenuManager::CloseComputerLevelPanel() {
  PlayClick();
  Fade();
  Show(computerLevelPanel, false);
}

void MenuManager::OnComputerLevelChosen(int level) {
  // This key and the scene's name set a computer match apart from OnOfflineClicked, which uses the
  // same game mode.
  keys::kComputerLevel.Set(level);
  SetMode(Mode::OFFLINE_MODE);
  PlayClick();
  BannerRule(showBannerOffline);
  LoadMatch("ComputerMatch");
}

void MenuManager::OnPlayWithFriendsClicked() {
  Fade();
  PlayClick();
  Show(privateGamePanel, true);
}

void MenuManager::ClosePrivateMatchPanel() {
  PlayClick();
  Fade();
  Show(privateGamePanel, false);
}

void MenuManager::OnCreateRoomClicked() {
  BannerRule(showBannerInGame);
  // Creating, joining and public play open the same scene, so the mode is what tells them apart.
  SetMode(Mode::CREATE_ROOM);
  PlayClick();
  LoadMatch("OnlineMatch");
}

void MenuManager::OnJoinRoomClicked() {
  PlayClick();
  SetText(codeHint, kRoomCodeHint);
  Show(joinPanel, true);
}

void MenuManager::closeEnterJoinPanel() {
  PlayClick();
  Show(joinPanel, false);
}

void MenuManager::OnJoinUserEnteredRoom() {
  std::string code = codeField ? codeField->text : "";
  PlayClick();
  // A room's name is its four-digit code: anything else could never be joined, so it is not even tried.
  bool wellFormed = code.size() == 4 && code.find_first_not_of("0123456789") == std::string::npos;
  if (!wellFormed) {
    SetText(codeHint, kRoomCodeHint);
    return;
  }
  BannerRule(showBannerInGame);
  // The code stays text, so "0042" keeps its leading zeros. It is stored before LoadMatch, which
  // may leave the menu.
  if (LevelManager* levels = LevelManager::getInstance()) levels->roomName = code;
  SetMode(Mode::JOIN_ROOM);
  LoadMatch("OnlineMatch");
}

void MenuManager::LaunchHelpMode() {
  PlayClick();
  BannerRule(showBannerInGame);
  LoadMatch("TutorialMatch");
}

void MenuManager::LaunchLesson() {
  PlayClick();
  BannerRule(showBannerInGame);
  LoadMatch("LessonMatch");
}

void MenuManager::LaunchMasterStrike() {
  PlayClick();
  LoadMatch("MasterStrikeMatch");
}

void MenuManager::LaunchCardGame() {
  PlayClick();
  LoadMatch("offline");
}

void MenuManager::closeNoCoinsAlert() {
  PlayClick();
  Show(noCoinsPanel, false);
}

void MenuManager::ShowLeaderBoard() {
  PlayClick();
  if (LeaderBoardManager* board = LeaderBoardManager::getInstance()) board->LoadData();
  // The banner is hidden while the leaderboard is open, and HideLeaderBoard asks for it again.
  BannerRule(false);
  Show(leaderBoardPanel, true);
}

void MenuManager::OnClickAllTimeLeaderBoard() {
  if (LeaderBoardManager* board = LeaderBoardManager::getInstance()) board->GetAllTimeLeaderBoard();
}

void MenuManager::OnClickTodaysLeaderBoard() {
  if (LeaderBoardManager* board = LeaderBoardManager::getInstance()) board->GetTodaysLeaderBoard();
}

void MenuManager::OnClickWeeksLeaderBoard() {
  if (LeaderBoardManager* board = LeaderBoardManager::getInstance()) board->GetWeeklyLeaderBoard();
}

void MenuManager::ClearLeadeboard() {
  if (LeaderBoardManager* board = LeaderBoardManager::getInstance()) board->Clear();
}

void MenuManager::HideLeaderBoard() {
  PlayClick();
  Show(leaderBoardPanel, false);
  BannerRule(true);
}

void MenuManager::CloseStore() {
  Fade();
  PlayClick();
  Show(storePanel, false);
  UpdateBalances();  // what a purchase spent
}

void MenuManager::QuitGame() {
  PlayClick();
  // Only raises a request on the runtime, so the handler returns normally and the frame goes on.
  runtime().quitRequested = true;
}

void MenuManager::CancelQuit() {
  PlayClick();
  Show(quitPanel, false);
}

CARROM_PUBLISH(MenuManager, CARROM_FIELD(MarketAndroidVersion), CARROM_FIELD(AppVersion), CARROM_FIELD(packagname),
               CARROM_FIELD(coins), CARROM_FIELD(showPlayersDropDown), CARROM_FIELD(showCustomMessages))

}  // namespace game
