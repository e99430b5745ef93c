#pragma once
// MoreGamesHandler: the menu's panel of the maker's other games. Each of its buttons opens that game's store page;
// the panel opens and closes with the menu's "fade".
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace game {

class MoreGamesHandler : public engine::Component {
 public:
  CARROM_COMPONENT("MoreGamesHandler")

  engine::Object* panel = nullptr;
  engine::Animator* anim = nullptr;
  std::function<void(const std::string& url)> openLink;  // the menu's, which says when a link cannot open

  void ShowMoreGames();
  void GoBackToMenu();
  void OpenPlayStoreGame(const std::string& androidpackageId);
};

}  // namespace game
