// The menu's identity and reward panels: the login panel, the profile editor with its avatars, the returning
// player's reward, the invite panel, the watch-video panel and the coin reward panel, with the buttons that open
// them (the player bar's avatar, the reward row under the daily challenge, the settings' sign-in button).
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/facebook_login.h"
#include "game/menu/menu_manager.h"
#include "game/scenes/menu_scene_parts.h"
#include "game/ui/kit.h"

namespace game {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using ui::Caption;
using ui::Centred;

// Relies on the naming inside a ui::Dialog: the box is called the dialog's name plus "Box" and the
// text the name plus "Message". For "CoinRewardDialog" that is "CoinRewardDialogBox" and then
// "CoinRewardDialogMessage". Neither lookup is checked, so the dialog passed in must have both
// children.
engine::Text* DialogMessage(Object* dialog) {
  return dialog->FindChild(dialog->name + "Box")->FindChild(dialog->name + "Message")->GetComponent<engine::Text>();
}

// The panel hangs from the whole-screen element so that its backdrop reaches the screen's edges,
// while the controls go into a layout-sized box in its middle and keep reference-layout positions.
// The button handlers hold `login` by reference, so it has to outlive the panel.
void BuildLoginPanel(MenuParts& m, FacebookLogin& login) {
  Object* panel = ui::Panel(m.screen, {.name = "LoginPanel", .sprite = assets::kBackgrounds[0]});
  // Black at alpha 0x70, about 44 percent, darkens the picture for the text over it. It is
  // decoration, so it is taken out of touch handling.
  ui::Image(panel, {.name = "LoginShade", .color = Color::Hex(0x00000070)})->raycastTarget = false;
  Object* layout = LayoutBox(panel, "LoginLayout");
  Heading(layout, "LoginTitle", {540, 420}, "CARROM", 170);
  Caption(layout, "LoginNote", {540, 720}, {900, 160},
          "Play as a guest, or sign in to play with your friends and keep your name and picture.", 42);
  ui::Button(layout, {.name = "PlayAsGuestButton", .place = Centred({540, 1000}, {820, 150}),
                      .sprite = assets::kButtonGreen, .icon = assets::kIconPlay, .label = "PLAY AS GUEST",
                      .labelSize = 52, .onClick = [&login] { login.PlayAsGuest(); }});
  ui::Button(layout, {.name = "LoginButton", .place = Centred({540, 1190}, {820, 150}), .icon = assets::kIconFriends,
                      .label = "SIGN IN WITH FACEBOOK", .labelSize = 46, .onClick = [&login] { login.Login(); }});
  // The panel is hidden only after its content is built, and `login` gets the pointer through
  // which it can be shown.
  panel->SetActive(false);
  login.loginPanel = panel;
}

// Avatar button i: its background takes the selection tint; its first child's first child is the picture.
Object* AvatarButton(Object* parent, FacebookLogin& login, int i, Vec2 centre) {
  const std::string name = "Avatar" + std::to_string(i);
  // The button is made without a click handler because the handler needs the button's own object,
  // which exists only after this call.
  engine::Button* button = ui::Button(parent, {.name = name, .place = Centred(centre, {170, 170}),
                                               .sprite = assets::kButtonGrey});
  // This frame has to stay the button's first child, with the picture as its own first child,
  // because the picture is reached by position. Anything added to the button ahead of it would
  // break that path.
  Object* frame = ui::Element(button->object(), name + "Frame", ui::Fill(14));
  ui::Image(frame, {.name = name + "Picture", .sprite = assets::kAvatars[i], .preserveAspect = true});
  // `o` is captured by value: it is a pointer taken from a local variable, and the click comes
  // long after this function has returned. OnAvatarClicked gets the clicked object, not its index.
  button->AddListener([&login, o = button->object()] { login.OnAvatarClicked(o); });
  return button->object();
}

// Positions here are relative to the 900 x 1080 box, not to the layout. The name field and the
// avatar buttons are handed to `login`, which the save and close buttons then call.
void BuildEditProfilePanel(MenuParts& m, FacebookLogin& login) {
  Object* box = ModalBox(m, "EditProfilePanel", {900, 1080});
  Heading(box, "EditProfileTitle", {450, 100}, "YOUR PROFILE", 64);
  Caption(box, "NameLabel", {450, 210}, {780, 60}, "Name", 40, ui::kSoftCaption);
  login.nameInput = ui::InputField(box, {.name = "NameInput", .place = Centred({450, 300}, {700, 120}),
                                         .placeholder = "Your name", .characterLimit = 16});
  Caption(box, "AvatarLabel", {450, 430}, {780, 60}, "Choose your avatar", 40, ui::kSoftCaption);
  // Four avatars to a row, 190 apart across and 200 down. Avatar 5 is in column 1 of row 1, so its
  // centre is {355, 760}. A second row ends at 845, above the save button's top edge at 890; a
  // third would be centred at 960, right on that button. Buttons are appended in the order of
  // kAvatars, so an index into login.avatars is also the index of the picture.
  for (int i = 0; i < static_cast<int>(assets::kAvatars.size()); ++i)
    login.avatars.push_back(
        AvatarButton(box, login, i, {165.0f + 190 * static_cast<float>(i % 4), 560.0f + 200 * static_cast<float>(i / 4)}));
  ui::Button(box, {.name = "SaveProfileButton", .place = Centred({450, 960}, {520, 140}), .sprite = assets::kButtonGreen,
                   .label = "SAVE", .labelSize = 56, .onClick = [&login] { login.savePlayerName(); }});
  RoundButton(box, "CloseProfileButton", {850, 50}, 110, assets::kIconClose, "", [&login] { login.closeEditProfilePanel(); });
  // ModalBox returns the inner box, but it is the shade around it that was hidden. The parent is
  // therefore what must be switched on and off; activating the box alone would show nothing.
  login.editProfilePanel = box->Parent();
}

void BuildReturningReward(MenuParts& m, FacebookLogin& login) {
  Object* dialog = ui::Dialog(m.screen, {.name = "ExistingRewardDialog", .title = "WELCOME BACK!",
                                         .message = "Thanks for playing again. Here is a gift:",
                                         .buttons = {{.name = "CollectRewardButton", .label = "COLLECT",
                                                      .sprite = assets::kButtonGreen,
                                                      .onClick = [&login] { login.CollectRewardCoins(); }}},
                                         .boxCentre = ScreenCentre(), .boxSize = {860, 640}});
  Object* box = dialog->FindChild("ExistingRewardDialogBox");
  // The gift sits clear below the two lines of the message.
  ui::Image(box, {.name = "ExistingRewardCoin", .place = Centred({320, 380}, {96, 96}), .sprite = assets::kIconCoin,
                  .preserveAspect = true});
  login.rewardText = ui::Text(box, {.name = "ExistingRewardAmount", .place = Centred({490, 380}, {260, 100}),
                                    .size = 72, .color = kGold, .align = engine::TextAnchor::MiddleLeft,
                                    .bold = true, .wrap = false});
  login.existingRewardPanel = dialog;
}

// One offer of the invite panel: its button and what it pays.
void InviteRow(Object* box, const std::string& name, float y, const std::string& label, const std::string& pays,
               std::function<void()> onClick, engine::Text*& xpText) {
  // `y` is the middle of the row: the button is centred on it and the two lines at its right lie
  // 28 above and below. For y = 380 they are centred at 352 and 408.
  ui::Button(box, {.name = name, .place = Centred({300, y}, {480, 130}), .sprite = assets::kButtonGreen,
                   .icon = assets::kIconShare, .label = label, .labelSize = 40, .onClick = std::move(onClick)});
  Caption(box, name + "Pays", {700, y - 28}, {320, 56}, pays, 36, kGold);
  // `xpText` is a reference to the caller's pointer, so this assignment fills the menu's own
  // field. The line starts empty.
  xpText = Caption(box, name + "Xp", {700, y + 28}, {320, 50}, "", 32, ui::kSoftCaption);
}

// Needs no FacebookLogin object: clicks go to the menu, and only the class's constants are read
// here. The two rows differ in their action, their reward and the menu field that receives the XP
// line.
void BuildInvitePanel(MenuParts& m) {
  MenuManager& menu = m.menu;
  Object* box = ModalBox(m, "InvitePanel", {900, 700});
  Heading(box, "InviteTitle", {450, 100}, "INVITE & EARN", 64);
  Caption(box, "InviteNote", {450, 220}, {800, 100}, "Invite friends to play, or share the game, and earn coins.", 38);
  // The reward shown is made from the constant in FacebookLogin, so the caption follows if that
  // value changes.
  InviteRow(box, "InviteFriendsButton", 380, "INVITE FRIENDS",
            "+" + std::to_string(FacebookLogin::INVITE_COINS) + " a friend", [&menu] { menu.InviteFacebookFriends(); },
            menu.inviteXpText);
  InviteRow(box, "ShareFacebookButton", 560, "SHARE", "+" + std::to_string(FacebookLogin::SHARE_COINS) + " coins",
            [&menu] { menu.ShareFacebook(); }, menu.shareXpText);
  RoundButton(box, "CloseInviteButton", {850, 50}, 110, assets::kIconClose, "",
              [&menu] { menu.FacebookInviteCloseClicked(); });
  menu.invitePanel = box->Parent();
}

// Builds two separate things: the offer to watch a video, and the dialog that reports the coins.
// The message and XP lines start empty, and the menu keeps pointers to them so they can be filled
// later.
void BuildWatchVideoPanel(MenuParts& m) {
  MenuManager& menu = m.menu;
  Object* box = ModalBox(m, "WatchVideoPanel", {860, 640});
  Heading(box, "WatchTitle", {430, 100}, "FREE COINS", 64);
  menu.watchMessage = Caption(box, "WatchMessage", {430, 250}, {760, 110}, "", 44);
  menu.watchXpText = Caption(box, "WatchXp", {430, 340}, {760, 60}, "", 36, ui::kSoftCaption);
  // The menu keeps the button's object rather than the Button component, hence the object() at the
  // end of the expression.
  menu.watchVideoButton = ui::Button(box, {.name = "WatchVideoButton", .place = Centred({430, 500}, {520, 140}),
                                           .sprite = assets::kButtonGreen, .icon = assets::kIconPlay,
                                           .label = "WATCH", .labelSize = 56,
                                           .onClick = [&menu] { menu.WatchVideoClicked(); }})
                              ->object();
  RoundButton(box, "CloseWatchButton", {810, 50}, 110, assets::kIconClose, "", [&menu] { menu.watchAdCloseClicked(); });
  menu.watchPanel = box->Parent();

  Object* reward = ui::Dialog(m.screen, {.name = "CoinRewardDialog", .title = "CONGRATULATIONS",
                                         .buttons = {{.name = "CoinRewardOk", .label = "OK",
                                                      .sprite = assets::kButtonGreen,
                                                      .onClick = [&menu] { menu.rewardedDialogOkClicked(); }}},
                                         .boxCentre = ScreenCentre()});
  // No message was given above, yet the dialog's message element is still needed here: the menu
  // keeps it to write the reward into.
  menu.rewardText = DialogMessage(reward);
  menu.rewardPanel = reward;
}

// The reward row under the daily challenge, and the player bar's avatar that opens the profile editor.
void BuildOpeners(MenuParts& m, FacebookLogin& login) {
  MenuManager& menu = m.menu;
  // Both buttons become children of the container, so they are shown and hidden with it. It must
  // already be set when this runs. The buttons are 390 wide and centred at 200 and 620, which
  // leaves 30 between them.
  Object* rewards = menu.rewardContainer;
  ui::Button(rewards, {.name = "FreeCoinsButton", .place = Centred({200, 250}, {390, 110}), .sprite = assets::kButtonGold,
                       .icon = assets::kIconCoin, .label = "FREE COINS", .labelSize = 38,
                       .onClick = [&menu] { menu.watchAdClicked(); }});
  ui::Button(rewards, {.name = "InviteButton", .place = Centred({620, 250}, {390, 110}), .icon = assets::kIconFriends,
                       .label = "INVITE", .labelSize = 38, .onClick = [&menu] { menu.FacebooInviteClicked(); }});
  // The avatar is looked up by name, so the player bar has to be built first. If it is not found,
  // `uPic` stays as it was and no opener is added.
  if (Object* avatar = m.rt.Find("PlayerAvatar")) {
    login.uPic = avatar->GetComponent<engine::Image>();
    // The button is added to the existing picture object, so the avatar itself becomes the thing
    // to tap.
    avatar->AddComponent<engine::Button>()->AddListener([&login] { login.showEditProfilePanel(); });
  }
  if (Object* name = m.rt.Find("PlayerNameText")) login.nameText = name->GetComponent<engine::Text>();
}

}  // namespace

// Keeps the button's background image and its label in `login`, the two parts that differ between
// the signed-in and signed-out state.
void AddSocialButton(Object* settingsBox, FacebookLogin& login) {
  engine::Button* button = ui::Button(settingsBox, {.name = "FacebookButton", .place = Centred({665, 780}, {360, 120}),
                                                    .icon = assets::kIconFriends, .label = "SIGN IN", .labelSize = 40,
                                                    .onClick = [&login] { login.FacebookButtonClick(); }});
  login.socialButton = button->object()->GetComponent<engine::Image>();
  // The label is found by searching under the button, so a further text placed there could be
  // picked up in its stead.
  login.socialButtonText = button->object()->GetComponentInChildren<engine::Text>(true);
}

// First links `login` and the menu to each other, then copies the menu's panels into `login`, then
// builds the panels. The copies are taken once, so a menu field that is set after this call does
// not reach `login`.
void BuildProfilePanels(MenuParts& m, FacebookLogin& login) {
  MenuManager& menu = m.menu;
  login.menu = &menu;
  menu.facebookLogin = &login;
  login.profilePanel = menu.playerPanel;
  login.rewardContainer = menu.rewardContainer;
  login.leaderBoardPanel = menu.leaderBoardPanel;
  login.settingsPanel = menu.settingsPanel;
  login.masterStrikeAnimation = menu.masterStrikeAnimation;
  // The same picture as the first avatar button, so the default is also one of the choices in the
  // profile editor.
  login.defaultAvatar = std::string(assets::kAvatars[0]);
  login.logInSprite = std::string(assets::kButtonBlue);
  login.logOutSprite = std::string(assets::kButtonRed);
  // Reads menu.rewardContainer and finds the player bar's parts by name, so it depends on the home
  // screen and not on the panels built after it.
  BuildOpeners(m, login);
  BuildLoginPanel(m, login);
  BuildEditProfilePanel(m, login);
  BuildReturningReward(m, login);
  BuildInvitePanel(m);
  BuildWatchVideoPanel(m);
}

}  // namespace game
