#pragma once
// The parts of the menu scene, built by menu_scene*.cpp into one MenuParts. Positions are pixels of the 1080 x 1920
// reference layout; `screen` spans the whole screen (wider or taller than the layout on other shapes) for what
// belongs to its edges: the player bar, the bottom buttons and the dialogs' shade.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "game/ui/place.h"

namespace engine {
class Object;
class Runtime;
class Text;
}  // namespace engine

namespace game {

class FacebookLogin;
class LeaderBoardManager;
class MenuManager;
class StoreManager;

struct MenuParts {
  engine::Runtime& rt;
  engine::Object* canvas;  // the reference layout
  engine::Object* screen;  // the whole screen: under the layout's panels for the bars, over them for the rest
  MenuManager& menu;
  StoreManager& store;
  LeaderBoardManager& board;  // the menu's copy, holding the panel references it hands to the live one
  engine::Object* howToPlay = nullptr;
};

inline constexpr engine::Color kGold = engine::Color::Hex(0xffd54aff);
// The height an advert banner takes along the screen's bottom, which the menu's bottom row keeps clear.
inline constexpr float kBannerSpace = 110;

// A round glossy button with a white icon and a caption under it.
engine::Object* RoundButton(engine::Object* parent, const std::string& name, engine::Vec2 centre, float size,
                            std::string_view icon, const std::string& caption, std::function<void()> onClick);
// A dark pill with an icon at its left holding a number; returns the number's text.
engine::Text* AmountPill(engine::Object* parent, const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                         std::string_view icon);
// A large bold heading with a soft shadow.
engine::Text* Heading(engine::Object* parent, const std::string& name, engine::Vec2 centre, const std::string& text,
                      int size = 84, engine::Color color = kGold);
// A panel of the game's art that hides what lies under it.
engine::Object* OpaquePanel(engine::Object* parent, const std::string& name, const ui::Place& place = {});
// A shade over the whole screen with a panel box in the middle of the layout; returns the box.
engine::Object* ModalBox(MenuParts& m, const std::string& name, engine::Vec2 size);
using ui::ScreenCentre;
// An element the size of the reference layout in the middle of a whole-screen parent.
engine::Object* LayoutBox(engine::Object* parent, const std::string& name);

void BuildPlayerBar(MenuParts& m);
void BuildHome(MenuParts& m);
void BuildCityPanel(MenuParts& m);
void BuildPrivateGamePanel(MenuParts& m);
void BuildComputerLevelPanel(MenuParts& m);
engine::Object* BuildSettingsPanel(MenuParts& m);  // returns the panel's box
// The panel of the maker's other games, opened by a MORE GAMES button beside the settings' BACK.
void BuildMoreGames(MenuParts& m, engine::Object* settingsBox);
void AddHowToPlayButton(engine::Object* settingsBox, engine::Object* howToPlay);
void BuildStorePanel(MenuParts& m);
void BuildLeaderBoardPanel(MenuParts& m);
void BuildMenuDialogs(MenuParts& m);
void BuildHowToPlayPanel(MenuParts& m);
// The sign-in, profile, invite and reward panels (menu_scene_profile.cpp); after the home, the settings and the
// leaderboard, whose parts they use.
void BuildProfilePanels(MenuParts& m, FacebookLogin& login);
void AddSocialButton(engine::Object* settingsBox, FacebookLogin& login);

}  // namespace game
