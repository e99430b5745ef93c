// The online match's player pictures: the local player's from the menu, the opponent's from the "pic" player
// property ("Empty:N" an avatar sprite, anything else a social-network id whose picture is fetched).
#include <charconv>

#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "game/modes/online/carrom_game_manager.h"
#include "game/profile/level_manager.h"
#include "game/profile/social_picture.h"
#include "net/client/network_system.h"

namespace game {

// The picture chosen in the menu wins. Without one the local player is treated like the opponent
// and looked up through the "pic" property; a null image is passed on too, and setProfilePicture
// returns on it.
void CarromGameManager::SetPlayerImage() {
  engine::Image* image = hud.leftAvatar ? hud.leftAvatar->GetComponent<engine::Image>() : nullptr;
  LevelManager* levels = LevelManager::getInstance();
  if (image && levels && !levels->GetPlayerImage().empty())
    image->sprite = levels->GetPlayerImage();
  else
    setProfilePicture(player, image);
}

void CarromGameManager::SetOpponentImage() {
  if (!hud.rightAvatar) return;
  hud.rightAvatar->SetActive(true);
  setProfilePicture(opponentPlayer, hud.rightAvatar->GetComponent<engine::Image>());
}

// Each missing step, from the image to the player, the property or its text, ends the method early
// and leaves the current picture in place.
void CarromGameManager::setProfilePicture(int32_t actor, engine::Image* image) {
  const auto& players = client().Players();
  auto found = players.find(actor);
  if (!image || found == players.end()) return;
  auto property = found->second.properties.find("pic");
  const std::string* pic = property == found->second.properties.end() ? nullptr : property->second.Get<std::string>();
  if (!pic || pic->empty()) return;
  if (pic->find("Empty") == std::string::npos) {
    loadFacebookProfile(*pic, image);
    return;
  }
  const auto colon = pic->find(':');
  if (colon == std::string::npos) return;
  int n = -1;
  const char* first = pic->data() + colon + 1;
  const char* last = pic->data() + pic->size();
  // Everything after the colon must be a number. "Empty:3" selects avatars[3], while "Empty:" and
  // "Empty:3x" are refused. The range test below is needed because the value comes from the other
  // player's properties.
  if (auto [end, ec] = std::from_chars(first, last, n); ec != std::errc() || end != last) return;
  if (n < 0 || n >= static_cast<int>(avatars.size())) return;
  image->sprite = avatars[n];
  image->object()->SetActive(true);
}

// The picture arrives later, so the callback holds a reference to the image's object instead of
// the raw pointer and does nothing if that object has gone.
void CarromGameManager::loadFacebookProfile(const std::string& id, engine::Image* image) {
  LoadSocialPicture(*this, "/" + id + "/picture?type=square&width=100&height=100&redirect=false",
                    [ref = image->object()->Ref()](const std::string& sprite) {
                      engine::Object* o = ref.Get();
                      if (!o) return;
                      o->SetActive(true);
                      o->GetComponent<engine::Image>()->sprite = sprite;
                    });
}

}  // namespace game
