// The online match's HUD operations: chat, the give-up dialog, the end of the match and sharing.
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/local_clock.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager_new.h"
#include "game/menu/menu_manager.h"
#include "game/menu/share_manager.h"
#include "game/modes/online/carrom_game_manager.h"
#include "game/profile/audio_manager.h"
#include "game/profile/leader_board_manager.h"
#include "game/profile/level_manager.h"
#include "game/profile/profile_keys.h"
#include "net/client/network_system.h"
#include "net/client/network_view.h"
#include "services/platform.h"

namespace game {

namespace {
void PlaySound(std::string_view id) {
  if (AudioManager* audio = AudioManager::getInstance()) audio->PlaySound(id);
}
void SetActive(engine::Object* o, bool active) {
  if (o) o->SetActive(active);
}
void SetText(engine::Text* t, const std::string& text) {
  if (t) t->text = text;
}
int Stake() {
  LevelManager* levels = LevelManager::getInstance();
  return levels ? static_cast<int>(levels->gameBet) : 0;
}
}  // namespace

// ---------------------------------------------------------------- chat

bool CarromGameManager::IsChatPannelOpen() const {
  return online.chatMessagePanel && online.chatMessagePanel->activeSelf();
}

// In MULTIPLAYER mode the text box and its send button are hidden unless showCustomMessages is
// set. This method only ever hides them, so whatever else should show them has to do so itself.
void CarromGameManager::OpenChatWindow() {
  LevelManager* levels = LevelManager::getInstance();
  if (levels && levels->gameMode == LevelManager::GameMode::MULTIPLAYER && !showCustomMessages) {
    SetActive(online.messageBox ? online.messageBox->object() : nullptr, false);
    SetActive(online.sendMessageButton, false);
  }
  PlaySound(AudioManager::PLAY_CLICK);
  SetActive(online.chatMessagePanel, true);
}

void CarromGameManager::CloseChatWindow() {
  PlaySound(AudioManager::PLAY_CLICK);
  SetActive(online.chatMessagePanel, false);
}

// An empty box sends nothing and leaves the panel open. The box is cleared last because the
// overload receives a reference to that very string.
void CarromGameManager::sendChatMessage() {
  if (!online.messageBox || online.messageBox->text.empty()) return;
  sendChatMessage(online.messageBox->text);
  online.messageBox->text.clear();
}

// Outside a room the panel still closes with its click, but no message leaves. The local bubble is
// not filled here either; that is the work of the ShowMessage handler, which compares the player
// number passed along with the real sender.
void CarromGameManager::sendChatMessage(const std::string& caption) {
  SetActive(online.chatMessagePanel, false);
  PlaySound(AudioManager::PLAY_CLICK);
  if (view_ && client().InRoom()) view_->Rpc("ShowMessage", net::Target::All, caption, player);
}

// ---------------------------------------------------------------- the give-up dialog

void CarromGameManager::ShowQuitDialog() {
  MatchController::OnQuitClicked();
  QuitGame();
}

// Once the match is over nothing is left to give up: leaving is only quitting.
void CarromGameManager::QuitGame() {
  if (IsGameStarted && !isGameOver) {
    SetText(online.quitMessage, "Do you want to Give Up?");
    SetText(online.quitSubMessage, "You will lose " + std::to_string(Stake()) + " bet coins");
    SetText(online.quitButton, "Give Up");
  } else {
    SetText(online.quitMessage, "Do you want to quit the game?");
    SetText(online.quitSubMessage, "");
    SetText(online.quitButton, "Quit");
  }
}

// ---------------------------------------------------------------- the end

bool CarromGameManager::DoubleCoinsDayRule(int storedDay, int today) { return std::abs(storedDay - today) >= 2; }

void CarromGameManager::CurtainClosed() {
  AdsManager_new* ads = AdsManager_new::getInstance();
  if (ads && ads->IsRewardedVideoAvailable() && IsPlayerWon &&
      DoubleCoinsDayRule(keys::kDoubleCoin.Get(), engine::LocalClock::DayOfMonth()))
    SetActive(online.doubleCoins, true);
  MatchController::CurtainClosed();
  SetActive(online.winnercoins ? online.winnercoins->object() : nullptr, true);
  SetText(online.winnercoins, MenuManager::getRepresentationcoins(2 * Stake()) + " coins");
  if (wonCoins > 0) showCoinRewardPanel(wonCoins, 0);  // the panel names the coins only
}

// Used both for the ordinary win and for the doubled payout. It only displays the amount; the
// caller has to credit the coins.
void CarromGameManager::showCoinRewardPanel(int coins, int) {
  SetActive(online.adRewardedPanel, true);
  SetText(online.rewardMessage, "You have received " + std::to_string(coins) + " coins.");
  Invoke("PlayRewardedAudio", 1);
}

// The button also plays the rewarded advert; only a video watched to the end pays the doubling.
void CarromGameManager::OnDoubleCoinsClicked() {
  // The day is stored at the click and not at the payout, so the day rule counts from the moment
  // the advert is asked for.
  keys::kDoubleCoin.Set(engine::LocalClock::DayOfMonth());
  SetActive(online.doubleCoins, false);
  if (AudioManager* audio = AudioManager::getInstance()) audio->StopSound(AudioManager::GAME_OVER);
  // The callback runs after the video, when this controller may already be destroyed. It captures
  // a reference to the object and tests it before using any member; without a leader board the XP
  // passed on is 0.
  if (AdsManager_new* ads = AdsManager_new::getInstance())
    ads->showRewardedVideo([ref = object()->Ref(), this] {
      LeaderBoardManager* board = LeaderBoardManager::getInstance();
      if (ref.Alive()) showDoubledCoins(board ? board->WIN_MATCH_XP : 0);
    });
}

// A stake of 500 pays 2,000 here, twice the 1,000 that CurtainClosed announces. The new balance is
// saved first, since the leader board is sent the stored total and not the gain.
void CarromGameManager::showDoubledCoins(int xp) {
  const int coins = 4 * Stake();
  keys::kCoins.Set(keys::kCoins.Get() + coins);
  if (LeaderBoardManager* board = LeaderBoardManager::getInstance()) board->UpdatePlayerCoins(keys::kCoins.Get());
  showCoinRewardPanel(coins, xp);
}

void CarromGameManager::OnCloseRewardedPanel() { SetActive(online.adRewardedPanel, false); }

// ---------------------------------------------------------------- sharing

// Through the scene's sharing component, which hands the text to the device's share sheet.
void CarromGameManager::Share(const std::string& text) {
  // The click sounds even when the scene has no ShareManager; in that case nothing is shared.
  PlaySound(AudioManager::PLAY_CLICK);
  if (ShareManager* share = runtime().FindObjectOfType<ShareManager>()) share->ShareAndroidText(text);
}

void CarromGameManager::ShareScore() {
  Share("I earned " + std::to_string(wonCoins) +
        " coins.I'm playing the most popular family game - Tivoly.\nDownload today and join me!\n" + shareUrl);
}

// The room name travels as the request's data and is the same code that ShareMatchCode writes into
// its text. A failed request is only logged, and the match goes on.
void CarromGameManager::ShareMatchCodeFacebook() {
  PlaySound(AudioManager::PLAY_CLICK);
  runtime().Service<services::Platform>().social().AppRequest(
      {.message = "Lets play Carrom private match", .data = client().RoomName(), .title = "Private Match",
       .maxRecipients = 2},
      [](const services::SocialAnswer& answer) {
        if (!answer.ok()) engine::Log::Info("social: the private match invitation was not sent");
      });
}

void CarromGameManager::ShareMatchCode() {
  Share("Join me for a round of Carrom game using the PRIVATE MATCH code " + client().RoomName() +
        ".\nClick on the link to download this awesome,fun game TIVOLY!\n" + shareUrl);
}

}  // namespace game
