#pragma once
// FacebookLogin: the menu's controller of the player's identity. At start it shows the login panel to a player
// without a profile, or the home screen (with the one-time returning-player reward when it is due); it plays as a
// guest with a generated name, signs in and out with the social network (the first name and the picture come
// from its graph), edits the name and the avatar, sends invitations and shares the game's link for coins, and
// opens the private-game panel when the game was started from an invitation to a room.
//
// The social network is the runtime's services::Platform provider; its answers arrive in later frames, and an
// answer that finds this component gone is dropped. A failed or cancelled request leaves the profile as it was
// and says so in the menu's notice and the log view. The scene builder sets the references; a missing one is
// skipped.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "game/menu/links.h"

namespace engine {
class Image;
class InputField;
class Object;
class Text;
}  // namespace engine

namespace services {
struct SocialAnswer;
}

namespace game {

class MenuManager;

class FacebookLogin : public engine::Component {
 public:
  CARROM_COMPONENT("FacebookLogin")

  static constexpr int DEFAULT_COINS = 5000;
  static constexpr int DEFAULT_GEMS = 15;
  static constexpr int SHARE_COINS = 500;
  static constexpr int INVITE_COINS = 2000;
  static constexpr int FACEBOOK_PROFILE_AVATAR = -1;
  static constexpr const char* SHARE_URL = links::SHARE_URL;
  static constexpr const char* EXISTING_KEY = "existing_player_v1.5";
  static constexpr const char* kSignInFailed = "Sign-in failed. Your profile is unchanged.";
  static constexpr const char* kSignInCancelled = "Sign-in cancelled. Your profile is unchanged.";

  // Scene settings. Each avatar button's picture is the image of its first child's first child.
  std::vector<engine::Object*> avatars;
  engine::Color avatarSelectedColor = engine::Color::Hex(0xffd54aff);
  engine::Color avatarUnSelectedColor = engine::Color::White();
  std::string defaultAvatar, logInSprite, logOutSprite;
  std::string sharePicture;  // the picture link of a shared post
  int rewardCoins = 1000;
  MenuManager* menu = nullptr;  // the home panels, the balances, the reward panel, the private-game panel
  engine::Object *loginPanel = nullptr, *profilePanel = nullptr, *editProfilePanel = nullptr;
  engine::Object *rewardContainer = nullptr, *leaderBoardPanel = nullptr, *loader = nullptr;
  engine::Object *settingsPanel = nullptr, *existingRewardPanel = nullptr;
  engine::Text *nameText = nullptr, *rewardText = nullptr, *logText = nullptr;
  engine::InputField* nameInput = nullptr;
  engine::Image* uPic = nullptr;
  engine::Image* socialButton = nullptr;  // the settings' sign-in / sign-out button
  engine::Text* socialButtonText = nullptr;
  engine::Component* masterStrikeAnimation = nullptr;

  // Run-time state.
  int selectedAvatar = -1;  // the marked button's position in avatars
  int selectedAvatarIndex = 0;
  int lastRewardCoin = 0;

  // Buttons.
  void PlayAsGuest();
  void Login();
  void FacebookButtonClick();
  void CollectRewardCoins();
  void showEditProfilePanel();
  void closeEditProfilePanel();
  void OnAvatarClicked(engine::Object* avatar);
  void savePlayerName();
  // The menu's invite panel.
  void Challenge();
  void ShareFacebook();

  void Awake() override;
  void Start() override;
  void Update() override;
  void Publish(nlohmann::json& fields) const override;

 private:
  void InitStep();
  void LoginAnswered(const services::SocialAnswer& answer);
  void LoadProfileName();
  void LoadProfilePicture();
  void PictureLoaded(const std::string& sprite);
  void CheckInvitationLink();
  void InvitationAnswered(const services::SocialAnswer& answer);
  void PrivateMatch(const std::string& code);
  void ShowHomeScreen();
  void ShowMainPanels();
  void ShowBalances();
  void WriteName(const std::string& name);
  void MarkAvatar(int index);
  void Select(int button);
  engine::Image* Picture(int button) const;
  void SetSocialButton();
  void Say(const std::string& line);
  // Wraps an answer handler so that it runs only while this component exists.
  template <class Fn>
  auto Guarded(Fn fn);
};

}  // namespace game
