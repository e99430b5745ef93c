#include "game/menu/facebook_login.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/published_fields.h"
#include "engine/core/runtime.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/menu/menu_manager.h"
#include "game/menu/menu_sound.h"
#include "game/profile/leader_board_manager.h"
#include "game/profile/level_manager.h"
#include "game/profile/profile_formats.h"
#include "game/profile/profile_keys.h"
#include "game/profile/social_picture.h"
#include "services/platform.h"

namespace game {
namespace {

using services::SocialAnswer;

void Show(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

void SetText(engine::Text* t, const std::string& text) {
  if (t) t->text = text;
}

void StorePlayerAvatar(const std::string& sprite) {
  if (LevelManager* levels = LevelManager::getInstance()) levels->SetPlayerImage(sprite);
}

void UpdatePlayerDetail(const std::string& name, int avatar) {
  if (LeaderBoardManager* board = LeaderBoardManager::getInstance()) board->UpdatePlayerDetail(name, avatar);
}

// With redirect=false the graph answers with a description of the picture instead of sending the
// image itself.
constexpr const char* kPicturePath = "me/picture?type=square&width=100&height=100&redirect=false";

services::SocialNetwork& Social(engine::Runtime& rt) { return rt.Service<services::Platform>().social(); }

// The leaderboard's view of the session.
void TellLeaderBoard(const services::SocialNetwork& social) {
  if (LeaderBoardManager* board = LeaderBoardManager::getInstance()) {
    // The board holds a copy of the session state, so this must run again after each sign-in or
    // sign-out.
    board->socialSignedIn = social.IsLoggedIn();
    board->socialId = social.UserId();
  }
}

}  // namespace

// The return type is deduced, so this definition has to stay above its first use in the file.
template <class Fn>
auto FacebookLogin::Guarded(Fn fn) {
  // The handlers passed in hold a raw this, so the reference to the object is tested before fn is
  // touched.
  return [ref = object()->Ref(), fn = std::move(fn)](const SocialAnswer& answer) {
    if (ref.Alive()) fn(answer);
  };
}

// ---------------------------------------------------------------- start

void FacebookLogin::Awake() {
  services::SocialNetwork& social = Social(runtime());
  if (social.IsInitialized()) {
    InitStep();
    return;
  }
  // This callback takes no answer, so it can't go through Guarded and makes the same test itself.
  social.Init([ref = object()->Ref(), this] {
    if (ref.Alive()) InitStep();
  });
}

// Runs inside Awake when the network is already initialised, otherwise in a later callback, so it
// must not count on Start having run or not. The button is set in both the signed-in and the
// signed-out case.
void FacebookLogin::InitStep() {
  TellLeaderBoard(Social(runtime()));
  if (Social(runtime()).IsLoggedIn()) {
    LoadProfileName();
    LoadProfilePicture();
    CheckInvitationLink();
  }
  SetSocialButton();
}

void FacebookLogin::Start() {
  const int avatar = keys::kAvatar.Get(keys::kAvatarDefault);
  // A stored -1 is left to LoadProfilePicture. MarkAvatar would turn it into button 0 and store
  // whatever sprite that button shows now as the player's picture.
  if (avatar >= 0) MarkAvatar(avatar);
  const std::string name = keys::kName.Get();
  if (name.empty()) {
    Show(loginPanel, true);
    keys::kExistingPlayer.Set(0);  // a new profile never gets the returning-player reward
    return;
  }
  if (menu && menu->anim) menu->anim->SetTrigger("fade");
  Show(loginPanel, false);
  ShowMainPanels();
  WriteName(name);
  // The flag is cleared as the panel opens, so a later Start does not offer the reward again.
  if (keys::kExistingPlayer.Get() == 1) {
    PlayMenuSound(AudioManager::GAME_OVER);
    keys::kExistingPlayer.Set(0);
    Show(existingRewardPanel, true);
    SetText(rewardText, std::to_string(rewardCoins));
    lastRewardCoin = rewardCoins;
  }
  ShowBalances();
}

void FacebookLogin::Update() {
  // Follows a change of rewardCoins while the panel is open. lastRewardCoin holds the amount last
  // written, so the text is not rebuilt on every frame.
  if (existingRewardPanel && existingRewardPanel->activeInHierarchy() && lastRewardCoin != rewardCoins) {
    SetText(rewardText, std::to_string(rewardCoins));
    lastRewardCoin = rewardCoins;
  }
}

// ---------------------------------------------------------------- the home screen

void FacebookLogin::ShowMainPanels() {
  if (menu) menu->ShowHome();
  Show(profilePanel, true);
  Show(rewardContainer, true);
}

void FacebookLogin::ShowBalances() {
  if (menu) menu->UpdateBalances();
}

// Fills the label and the edit field together, so savePlayerName reads back the current name if
// the player leaves it alone. The stored key is not touched.
void FacebookLogin::WriteName(const std::string& name) {
  SetText(nameText, name);
  if (nameInput) nameInput->text = name;
}

void FacebookLogin::ShowHomeScreen() {
  const std::string name = keys::kName.Get();
  WriteName(name.empty() ? RandomGuestName() : name);
  ShowBalances();
  // The social picture's mark (-1) falls on avatar 0, which shows the default avatar until the picture comes.
  MarkAvatar(keys::kAvatar.Get(keys::kAvatarSocialPicture));
  Show(settingsPanel, false);
  Show(loginPanel, false);
  ShowMainPanels();
  Show(loader, false);
  if (MenuManager::IsMasterStrikeReady() && masterStrikeAnimation) {
    masterStrikeAnimation->SetEnabled(true);
    Show(masterStrikeAnimation->object()->GetChild(0), true);
  }
}

// ---------------------------------------------------------------- avatars

engine::Image* FacebookLogin::Picture(int button) const {
  // Returns null for a position out of range, an empty slot or a button without the nested image,
  // so callers test the result before using it.
  if (button < 0 || button >= static_cast<int>(avatars.size()) || !avatars[button]) return nullptr;
  engine::Object* frame = avatars[button]->GetChild(0);
  engine::Object* picture = frame ? frame->GetChild(0) : nullptr;
  return picture ? picture->GetComponent<engine::Image>() : nullptr;
}

// Moves the highlight only; no key and no picture changes. The old button is unmarked before
// selectedAvatar is overwritten, and choosing the same button twice leaves it marked because the
// selected colour is set last.
void FacebookLogin::Select(int button) {
  if (button < 0 || button >= static_cast<int>(avatars.size())) return;
  if (selectedAvatar >= 0 && selectedAvatar < static_cast<int>(avatars.size()))
    if (auto* image = avatars[selectedAvatar]->GetComponent<engine::Image>()) image->color = avatarUnSelectedColor;
  selectedAvatar = button;
  if (auto* image = avatars[button]->GetComponent<engine::Image>()) image->color = avatarSelectedColor;
}

// Takes an avatar index, not a button position: -1 becomes button 0, and 3 stays 3. The sprite is
// taken as the button shows it at this moment, so a picture that arrives later has to be written
// again, as PictureLoaded does.
void FacebookLogin::MarkAvatar(int index) {
  const int button = index == FACEBOOK_PROFILE_AVATAR ? 0 : index;
  if (button < 0 || button >= static_cast<int>(avatars.size())) return;
  Select(button);
  if (engine::Image* picture = Picture(button)) {
    if (uPic) uPic->sprite = picture->sprite;
    StorePlayerAvatar(picture->sprite);
  }
}

void FacebookLogin::showEditProfilePanel() {
  PlayClick();
  if (menu && menu->anim) menu->anim->SetTrigger("fade");
  Show(editProfilePanel, true);
}

void FacebookLogin::closeEditProfilePanel() {
  PlayClick();
  Show(editProfilePanel, false);
}

// Marks the choice without storing it; savePlayerName does that. An object that is not in avatars
// counts as button 0.
void FacebookLogin::OnAvatarClicked(engine::Object* avatar) {
  PlayClick();
  int index = 0;
  for (size_t i = 0; i < avatars.size(); ++i)
    if (avatars[i] == avatar) index = static_cast<int>(i);
  Select(index);
  // Button 0 means the social picture while signed in, so it gives -1 then and 0 when signed out.
  // Button 2 gives 2 in both cases.
  selectedAvatarIndex = index == 0 && Social(runtime()).IsLoggedIn() ? FACEBOOK_PROFILE_AVATAR : index;
}

void FacebookLogin::savePlayerName() {
  PlayClick();
  const std::string name = nameInput ? nameInput->text : "";
  if (name.empty()) return;
  keys::kName.Set(name);
  WriteName(name);
  Show(editProfilePanel, false);
  keys::kAvatar.Set(selectedAvatarIndex);
  MarkAvatar(selectedAvatarIndex);
  UpdatePlayerDetail(name, selectedAvatarIndex);
}

// ---------------------------------------------------------------- guest play and the reward

void FacebookLogin::PlayAsGuest() {
  PlayClick();
  const std::string name = RandomGuestName();
  keys::kName.Set(name);
  keys::kAvatar.Set(0);
  selectedAvatarIndex = 0;
  WriteName(name);
  MarkAvatar(0);
  Show(loginPanel, false);
  ShowMainPanels();
  ShowBalances();
}

void FacebookLogin::CollectRewardCoins() {
  PlayMenuSound(AudioManager::PLAY_COIN_COLLECT);
  // The key must be written before ShowBalances, which reads the balance from it.
  keys::kCoins.Set(keys::kCoins.Get() + rewardCoins);
  ShowBalances();
  Show(existingRewardPanel, false);
}

// ---------------------------------------------------------------- sign-in and sign-out

void FacebookLogin::Login() {
  Show(leaderBoardPanel, false);
  PlayClick();
  // The profile stays as it is until the answer: a slow sign-in shows the loader meanwhile.
  Show(loader, true);
  Social(runtime()).LogInWithReadPermissions(Guarded([this](const SocialAnswer& a) { LoginAnswered(a); }));
}

// On failure the stored profile is left alone. On success the keys are reset first, because the
// loading steps below decide by them what to fetch and what to show.
void FacebookLogin::LoginAnswered(const SocialAnswer& answer) {
  if (!answer.ok()) {
    Show(loader, false);
    Say(answer.cancelled ? kSignInCancelled : kSignInFailed);
    if (!answer.error.empty()) engine::Log::Warn("social: sign-in failed: %s", answer.error.c_str());
    // A player with a profile keeps it and stays where they were; only a player without one needs the panel.
    if (keys::kName.Get().empty()) Show(loginPanel, true);
    return;
  }
  Show(loginPanel, false);
  // LoadProfileName returns at once when a name is stored, so the old name has to go for the
  // network's name to be fetched.
  keys::kName.Set("");
  keys::kAvatar.Set(FACEBOOK_PROFILE_AVATAR);
  StorePlayerAvatar("");
  // The board needs the new session's user id before GetPlayerRank is called on it.
  TellLeaderBoard(Social(runtime()));
  if (LeaderBoardManager* board = LeaderBoardManager::getInstance()) {
    board->ResetLoaderFlag();
    board->GetPlayerRank();
  }
  // The loader shown by Login stays up until this request is answered, since ShowHomeScreen is
  // what hides it.
  LoadProfileName();
  LoadProfilePicture();
  CheckInvitationLink();
  SetSocialButton();
}

void FacebookLogin::LoadProfileName() {
  if (!keys::kName.Get().empty()) return;
  Social(runtime()).Graph(services::GraphMethod::Get, "me?fields=first_name",
                          Guarded([this](const SocialAnswer& answer) {
                            const std::string first = services::SocialText(answer.result, "first_name");
                            if (!answer.ok() || first.empty()) {
                              // Signed in without a name: the home screen names the player a guest meanwhile.
                              Say("The profile name could not be loaded.");
                              ShowHomeScreen();
                              return;
                            }
                            keys::kName.Set(first);
                            UpdatePlayerDetail(first, keys::kAvatar.Get(keys::kAvatarSocialPicture));
                            ShowHomeScreen();
                          }));
}

// Uses the picture held by LevelManager if there is one and asks the network only when there is
// none. Signing out clears the held picture, so another account's sign-in fetches its own.
void FacebookLogin::LoadProfilePicture() {
  LevelManager* levels = LevelManager::getInstance();
  if (levels && !levels->socialPicture.empty()) {
    // Held from an earlier menu: on avatar 0, and the profile picture when the player chose it.
    if (engine::Image* picture = Picture(0)) picture->sprite = levels->socialPicture;
    if (keys::kAvatar.Get(keys::kAvatarSocialPicture) == FACEBOOK_PROFILE_AVATAR) {
      if (uPic) uPic->sprite = levels->socialPicture;
      StorePlayerAvatar(levels->socialPicture);
    }
    return;
  }
  LoadSocialPicture(*this, kPicturePath, [this](const std::string& sprite) { PictureLoaded(sprite); });
}

// Reads the avatar key again on arrival, because the player may have saved another avatar during
// the request. With 3 stored, button 3 is marked and button 0 gets the new picture, but the
// profile picture stays as it is.
void FacebookLogin::PictureLoaded(const std::string& sprite) {
  if (LevelManager* levels = LevelManager::getInstance()) levels->socialPicture = sprite;
  const int index = keys::kAvatar.Get(keys::kAvatarSocialPicture);
  Select(index == FACEBOOK_PROFILE_AVATAR ? 0 : index);
  if (engine::Image* picture = Picture(0)) picture->sprite = sprite;
  if (index == FACEBOOK_PROFILE_AVATAR) {
    if (uPic) uPic->sprite = sprite;
    StorePlayerAvatar(sprite);
  }
}

// ---------------------------------------------------------------- invitations and sharing

void FacebookLogin::CheckInvitationLink() {
  services::SocialNetwork& social = Social(runtime());
  social.FetchAppLink(Guarded([this, &social](const SocialAnswer& answer) {
    const std::string url = services::SocialText(answer.result, "url");
    const std::string from = "request_ids=";
    const auto start = url.find(from);
    // A start without an invitation ends here without a notice.
    if (url.empty() || start == std::string::npos) return;
    // Cuts out the text between the marker and "&ref=", or up to the end if that is missing:
    // "request_ids=123&ref=x" gives "123". For user 77 the request below then reads "/123_77".
    const auto begin = start + from.size();
    const auto end = url.find("&ref=", begin);
    const std::string request = url.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    social.Graph(services::GraphMethod::Get, "/" + request + "_" + social.UserId(),
                 Guarded([this](const SocialAnswer& a) { InvitationAnswered(a); }));
  }));
}

// Opens the room before asking the network to delete the request, so a failed deletion is only
// logged and does not keep the player from the room.
void FacebookLogin::InvitationAnswered(const SocialAnswer& answer) {
  if (!answer.ok()) {
    Say("The invitation could not be read.");
    return;
  }
  if (answer.result.contains("data")) PrivateMatch(services::SocialText(answer.result, "data"));
  const std::string id = services::SocialText(answer.result, "id");
  // The handler uses no member, so it needs no guard and can still log after the menu is gone.
  if (!id.empty())
    Social(runtime()).Graph(services::GraphMethod::Delete, "/" + id, [](const SocialAnswer& a) {
      if (!a.ok()) engine::Log::Warn("social: the invitation was not consumed: %s", a.error.c_str());
    });
}

void FacebookLogin::PrivateMatch(const std::string& code) {
  // Challenge sends "invite" as its data, so a request carrying that word is a plain invitation
  // and holds no room code.
  if (code.find("invite") != std::string::npos) return;
  if (menu) menu->OpenGameRoom(code);
}

void FacebookLogin::Challenge() {
  services::AppRequestDef request{.message = "Download Ravelo", .data = "invite", .title = "Invite & Get Coins",
                                  .maxRecipients = 2};
  Social(runtime()).AppRequest(request, Guarded([this](const SocialAnswer& answer) {
    if (!answer.ok()) {
      Say(answer.cancelled ? "Invitation cancelled." : "Invitation failed: " + answer.error);
      return;
    }
    const std::string to = services::SocialText(answer.result, "to");
    // The recipients are separated by commas, so their number is the commas plus one: "11,22"
    // gives 2 and a reward of 4000 coins. An empty text gives 0.
    int n = to.empty() ? 0 : 1;
    for (char c : to) n += c == ',';
    if (!menu) return;
    LeaderBoardManager* board = LeaderBoardManager::getInstance();
    if (board) board->UpdatePlayerPoints(board->INVITE_FRIEND_XP);
    menu->showCoinRewardPanel(n * INVITE_COINS, 0);
    // The balance is read from the key only after the reward panel call, so coins stored by that
    // call are included.
    if (board) board->UpdatePlayerCoins(keys::kCoins.Get());
  }));
}

void FacebookLogin::ShareFacebook() {
  services::ShareLinkDef share{.link = SHARE_URL, .title = "Ravelo", .description = "Download Now!",
                               .picture = sharePicture};
  Social(runtime()).ShareLink(share, Guarded([this](const SocialAnswer& answer) {
    // An answer without an error is not enough for the reward; it must also say the link was
    // posted. The is_object test comes first because value() throws on JSON that is not an object.
    const bool posted = answer.result.is_object() && answer.result.value("posted", false);
    if (!answer.ok() || !posted) {
      Say(answer.error.empty() ? "The link was not shared." : "Share failed: " + answer.error);
      return;
    }
    if (!menu) return;
    LeaderBoardManager* board = LeaderBoardManager::getInstance();
    if (board) board->UpdatePlayerPoints(board->FACEBOOK_SHARE_XP);
    menu->showCoinRewardPanel(SHARE_COINS, 0);
    if (board) board->UpdatePlayerCoins(keys::kCoins.Get());
  }));
}

// Reads the session afresh, so it has to be called after the session changes, not before.
void FacebookLogin::SetSocialButton() {
  const bool in = Social(runtime()).IsLoggedIn();
  if (socialButton) socialButton->sprite = in ? logOutSprite : logInSprite;
  SetText(socialButtonText, in ? "SIGN OUT" : "SIGN IN");
}

void FacebookLogin::FacebookButtonClick() {
  services::SocialNetwork& social = Social(runtime());
  if (!social.IsInitialized()) return;
  if (!social.IsLoggedIn()) {
    Login();
    return;
  }
  social.LogOut();
  TellLeaderBoard(social);
  if (LevelManager* levels = LevelManager::getInstance()) levels->socialPicture.clear();
  const std::string name = RandomGuestName();
  keys::kName.Set(name);
  keys::kAvatar.Set(0);
  keys::kGems.Set(0);
  WriteName(name);
  selectedAvatarIndex = 0;
  Select(0);
  if (engine::Image* picture = Picture(0)) picture->sprite = defaultAvatar;
  if (uPic) uPic->sprite = defaultAvatar;
  StorePlayerAvatar(defaultAvatar);
  ShowBalances();
  SetSocialButton();
  PlayClick();
}

// The log view gathers the lines, one below the other, while the notice is given only the newest.
void FacebookLogin::Say(const std::string& line) {
  engine::Log::Info("social: %s", line.c_str());
  if (logText) logText->text += (logText->text.empty() ? "" : "\n") + line;
  if (menu) menu->ShowNotice(line);
}

CARROM_PUBLISH(FacebookLogin, CARROM_FIELD(selectedAvatar), CARROM_FIELD(selectedAvatarIndex),
               CARROM_FIELD(rewardCoins), CARROM_FIELD(lastRewardCoin))

}  // namespace game
