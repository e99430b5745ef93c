// FacebookLogin in the real menu scene over the local social provider: guest play, sign-in with the first name and
// the picture, sign-out, the returning-player reward, sign-ins that fail, are cancelled or are slow, the checked
// picture, invitations, sharing and the invitation link that opens the private-game panel.
#include "game/menu/facebook_login.h"

#include <fstream>
#include <regex>

#include "assets/asset_names.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "game/menu/menu_manager.h"
#include "game/profile/level_manager.h"
#include "tests/game/menu/social_fixture.h"

namespace game {
namespace {

using Outcome = services::LocalSocialConfig::Outcome;

// Tests install a social configuration before the menu loads, so the login component starts
// against the provider and the profile under test. Loops that need several configurations share
// one runtime and reload the menu for each.
class FacebookLoginTest : public SocialFixture {
 protected:
  // Looked up on each call, so a test that reloads the menu gets the component of the current
  // scene and not one kept from the scene before.
  FacebookLogin& Login() { return *rt.FindObjectOfType<FacebookLogin>(); }
  // An absent picture reads as an empty string, so a comparison fails with a message where a null
  // pointer would crash.
  std::string Picture() { return Login().uPic ? Login().uPic->sprite : ""; }
  std::string PlayerAvatar() { return LevelManager::getInstance()->GetPlayerImage(); }
  // The profile as stored: name, avatar, coins, gems.
  std::tuple<std::string, int, int, int> Profile() {
    // The fallbacks matter when a key is absent. 99 is no avatar used here, so it exposes a value
    // that was never stored, and because gems fall back to 15, the 0 expected after signing out
    // must have been written.
    return {Store().GetString("name"), Store().GetInt("avatar", 99), Store().GetInt("coins", 5000),
            Store().GetInt("gems", 15)};
  }
  // The same button signs in and signs out, so this needs a signed-out player. The second it waits
  // covers a provider without a long delay; the test with a 3-second delay counts on the sign-in
  // being still open when this returns.
  void SignIn() {
    Click("SettingsButton");
    Click("FacebookButton");
    RunSeconds(1);
  }
};

TEST_F(FacebookLoginTest, AFreshProfileSeesTheLoginPanelAndPlaysAsAGuestWithAGeneratedName) {
  Install(Config());
  Start();
  EXPECT_TRUE(Shown("LoginPanel"));
  // The fallback 7 separates a stored 0 from a key that was never written.
  EXPECT_EQ(Store().GetInt("existing_player_v1.5", 7), 0) << "a new profile never gets the returning reward";
  Click("PlayAsGuestButton");
  const std::string name = Store().GetString("name");
  // Four digits with no leading zero, so the generated numbers run from 1000 to 9999.
  EXPECT_TRUE(std::regex_match(name, std::regex("Guest[1-9][0-9]{3}"))) << name;
  EXPECT_EQ(Store().GetInt("avatar", 99), 0);
  EXPECT_EQ(TextOf("PlayerNameText"), name);
  EXPECT_FALSE(Shown("LoginPanel"));
  EXPECT_TRUE(Shown("HelpFirstMenu"));
  EXPECT_EQ(Picture(), assets::kAvatars[0]);
  EXPECT_EQ(PlayerAvatar(), assets::kAvatars[0]);
}

TEST_F(FacebookLoginTest, SigningInTakesTheFirstNameAndTheCheckedPictureAndSigningOutMakesAGuestAgain) {
  Install(Config());
  GuestProfile();
  Start();
  SignIn();
  EXPECT_EQ(Store().GetString("name"), "Asha");
  EXPECT_EQ(Store().GetInt("avatar", 99), FacebookLogin::FACEBOOK_PROFILE_AVATAR);
  EXPECT_EQ(TextOf("PlayerNameText"), "Asha");
  const std::string picture = Picture();
  // The sprite is now the path of a stored picture file, not one of the built-in avatar assets.
  EXPECT_NE(picture.find("carrom-pictures"), std::string::npos) << picture;
  EXPECT_EQ(PlayerAvatar(), picture);
  EXPECT_EQ(Login().socialButtonText->text, "SIGN OUT");

  // Signed in, the same two clicks sign out, and the frame that Click runs is enough for the
  // profile to change.
  Click("SettingsButton");
  Click("FacebookButton");
  auto [name, avatar, coins, gems] = Profile();
  EXPECT_TRUE(std::regex_match(name, std::regex("Guest[1-9][0-9]{3}"))) << name;
  EXPECT_EQ(avatar, 0);
  EXPECT_EQ(gems, 0);
  EXPECT_EQ(Picture(), assets::kAvatars[0]);
  EXPECT_EQ(Login().socialButtonText->text, "SIGN IN");
}

TEST_F(FacebookLoginTest, AFailedCancelledOrSlowSignInLeavesTheProfileAsItWasAndSaysSo) {
  struct Case {
    Outcome outcome;
    const char* notice;
  };
  for (const Case& c : {Case{Outcome::Fail, FacebookLogin::kSignInFailed},
                        Case{Outcome::Cancel, FacebookLogin::kSignInCancelled}}) {
    SCOPED_TRACE(c.notice);
    auto config = Config();
    config.login = c.outcome;
    config.delay = 3;  // slow as well: nothing changes while it waits
    Install(config);
    GuestProfile();
    // The bootstrap runs once for the whole loop. Both passes then reload the menu, so the
    // component starts afresh with the provider installed for this case.
    if (rt.SceneName().empty()) Start();
    rt.LoadSceneNow("menu");
    Frames(1);
    const auto before = Profile();
    SignIn();
    // One second has passed of the 3-second delay, so no answer has come and nothing may have been
    // written.
    EXPECT_EQ(Profile(), before);
    EXPECT_TRUE(Shown("Loading")) << "a slow sign-in shows that it waits";
    // 1 s + 2.5 s = 3.5 s, past the delay of 3 s: the answer is in and the waiting sign must be
    // gone.
    RunSeconds(2.5);
    EXPECT_EQ(Profile(), before);
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_EQ(TextOf("NoticeText"), c.notice);
    EXPECT_EQ(Login().nameText->text, "Guest1234");
    EXPECT_FALSE(Shown("LoginPanel")) << "a player with a profile stays where they were";
  }
}

TEST_F(FacebookLoginTest, APictureThatIsNotASmallPngIsRefusedAndTheAvatarStays) {
  // The first content has the wrong signature. The second is 2 << 20 = 2,097,152 bytes that repeat
  // only the first byte of a PNG signature, so it is both too large and no PNG.
  for (const std::string& bytes : {std::string("GIF89a not a png at all"), std::string(2 << 20, '\x89')}) {
    auto config = Config();
    config.user.picture = (dir / "bad.png").string();
    std::ofstream(config.user.picture, std::ios::binary) << bytes;
    Install(config);
    GuestProfile();
    // Starting from avatar 2 means that the picture of avatar 0 seen below comes from the sign-in
    // and was not there before.
    Store().SetInt("avatar", 2);
    if (rt.SceneName().empty()) Start();
    rt.LoadSceneNow("menu");
    Frames(1);
    SignIn();
    EXPECT_EQ(Store().GetString("name"), "Asha");
    EXPECT_EQ(Picture(), assets::kAvatars[0]) << "avatar 0 stands for the social picture that did not come";
    // The first tile of the profile editor keeps its image two levels down, and it must show the
    // same built-in picture.
    EXPECT_EQ(Login().avatars[0]->GetChild(0)->GetChild(0)->GetComponent<engine::Image>()->sprite, assets::kAvatars[0]);
  }
}

TEST_F(FacebookLoginTest, AReturningPlayerIsRewardedOnceByTheRewardAmount) {
  Install(Config());
  // A stored name without an existing_player_v1.5 entry makes a returning player. A fresh profile
  // gets a 0 under that key at once and so never qualifies.
  Store().SetString("name", "Old Hand");
  Start();
  EXPECT_TRUE(Shown("ExistingRewardDialog"));
  // Changed while the dialog is already open: the text follows on the next frame, and the
  // collected sum uses the new value, 5000 + 750 = 5750.
  Login().rewardCoins = 750;
  Frames(1);
  EXPECT_EQ(TextOf("ExistingRewardAmount"), "750") << "the amount follows the scene value";
  Click("CollectRewardButton");
  EXPECT_EQ(Store().GetInt("coins", 5000), 5750);
  EXPECT_FALSE(Shown("ExistingRewardDialog"));
  // A second visit to the menu must find the reward marked as taken in the store, not just the
  // dialog closed.
  rt.LoadSceneNow("menu");
  Frames(1);
  EXPECT_FALSE(Shown("ExistingRewardDialog"));
  EXPECT_EQ(Store().GetInt("existing_player_v1.5", 7), 0);
}

TEST_F(FacebookLoginTest, TheProfileEditorSavesANonEmptyNameAndTheChosenAvatar) {
  Install(Config());
  GuestProfile();
  Start();
  Click("PlayerAvatar");
  EXPECT_TRUE(Shown("EditProfilePanel"));
  Click("Avatar5");
  // The refused save keeps the panel open and the choice of Avatar5, so the second save stores 5
  // without another click on it.
  Login().nameInput->text = "";
  Click("SaveProfileButton");
  EXPECT_TRUE(Shown("EditProfilePanel")) << "an empty name is not saved";
  Login().nameInput->text = "Zoya";
  Click("SaveProfileButton");
  EXPECT_FALSE(Shown("EditProfilePanel"));
  EXPECT_EQ(Store().GetString("name"), "Zoya");
  EXPECT_EQ(Store().GetInt("avatar", 99), 5);
  EXPECT_EQ(Picture(), assets::kAvatars[5]);
  EXPECT_EQ(PlayerAvatar(), assets::kAvatars[5]);

  // Signed in, the first avatar is the social picture (-1).
  SignIn();
  Click("PlayerAvatar");
  Click("Avatar0");
  Login().nameInput->text = "Asha";
  Click("SaveProfileButton");
  EXPECT_EQ(Store().GetInt("avatar", 99), FacebookLogin::FACEBOOK_PROFILE_AVATAR);
}

TEST_F(FacebookLoginTest, AnInvitationToTwoFriendsPaysFourThousandAndACancelledOnePaysNothing) {
  auto config = Config();
  // The session is open from the start, so no sign-in clicks are needed, only the second that lets
  // the menu pick it up.
  config.loggedIn = true;
  Install(config);
  GuestProfile();
  Start();
  RunSeconds(1);
  Click("InviteButton");
  Click("InviteFriendsButton");
  RunSeconds(1);
  // 5000 + 4000 = 9000 for the invitation; the share below adds 500 and makes 9500.
  EXPECT_EQ(Store().GetInt("coins", 5000), 9000);
  EXPECT_EQ(TextOf("CoinRewardDialogMessage"), "You have received 4000 coins.");
  Click("CoinRewardOk");
  Click("ShareFacebookButton");
  RunSeconds(1);
  EXPECT_EQ(Store().GetInt("coins", 5000), 9500);

  config.invite = Outcome::Cancel;
  config.share = Outcome::Fail;
  // The provider is replaced under the running menu without a reload, so the buttons must use the
  // one installed at the time of the click.
  Install(config);
  Click("InviteFriendsButton");
  RunSeconds(1);
  Click("ShareFacebookButton");
  RunSeconds(1);
  EXPECT_EQ(Store().GetInt("coins", 5000), 9500);
}

TEST_F(FacebookLoginTest, AnInvitationLinkWithARoomCodeOpensThePrivateGamePanelWithTheCode) {
  auto asha = Config();
  asha.loggedIn = true;
  // A second provider plays the sender. Its requests become files in the shared folder, where the
  // receiver's provider finds them.
  services::LocalSocialNetwork sender(asha);
  std::map<std::string, std::string> requests;  // data -> request id
  double now = 0;
  // "4711" is a room code; "invite" is not, so that request must leave the private-game panel
  // closed.
  for (const char* data : {"4711", "invite"}) {
    sender.AppRequest({.data = data, .maxRecipients = 1}, [&, data](const services::SocialAnswer& a) {
      requests[data] = services::SocialText(a.result, "request");
    });
    // Answers arrive through Poll, and moving the time on a second per request makes a delayed one
    // due.
    sender.Poll(now += 1);
  }
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& [data, request] : requests) {
    SCOPED_TRACE(data);
    auto ravi = Config();
    ravi.user = {"1002", "Ravi", ""};
    ravi.loggedIn = true;
    // Another parameter follows the id, so the id must be cut at the "&" for the request to be
    // found and consumed.
    ravi.link = "https://ravelo.games/carrom?request_ids=" + request + "&ref=notif";
    Install(ravi);
    GuestProfile();
    if (rt.SceneName().empty()) Start();
    rt.LoadSceneNow("menu");
    RunSeconds(1);
    const bool code = data == "4711";
    EXPECT_EQ(Shown("PrivateGamePanel"), code);
    if (code) {
      EXPECT_TRUE(Shown("JoinPanel"));
      EXPECT_EQ(rt.FindObjectOfType<MenuManager>()->codeField->text, "4711");
    }
    // Both requests are used up, the one without a room code too, so a later start cannot act on
    // them again.
    EXPECT_FALSE(std::filesystem::exists(dir / "shared" / "requests" / (request + ".json"))) << "consumed";
  }
}

}  // namespace
}  // namespace game
