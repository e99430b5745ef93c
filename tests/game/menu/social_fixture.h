#pragma once
// The real menu scene, as in MenuFixture, with the local social provider and the local advert provider configured
// by the test and their shared folder its own.
#include <filesystem>
#include <memory>

#include "services/local_ad_mediation.h"
#include "services/local_social_network.h"
#include "services/platform.h"
#include "tests/game/menu/menu_fixture.h"
#include "tests/engine/store/temp_folder.h"

namespace game {

class SocialFixture : public MenuFixture {
 protected:
  // Friends 1002 and 1003, answers after 0.2 s, the user's picture a real PNG.
  services::LocalSocialConfig Config() {
    services::LocalSocialConfig c;
    c.user = {"1001", "Asha", std::string(CARROM_ASSET_DIR) + "/avatar_5.png"};
    c.friends = {{"1002", "Ravi", ""}, {"1003", "Mira", ""}};
    c.sharedDir = dir / "shared";
    return c;
  }
  services::LocalSocialNetwork& Install(services::LocalSocialConfig config) {
    auto social = std::make_unique<services::LocalSocialNetwork>(std::move(config));
    services::LocalSocialNetwork& raw = *social;
    platform().Install(std::move(social));
    return raw;
  }
  services::LocalAdMediation& Install(services::LocalAdConfig config) {
    auto ads = std::make_unique<services::LocalAdMediation>(config);
    services::LocalAdMediation& raw = *ads;
    platform().Install(std::move(ads));
    return raw;
  }
  services::Platform& platform() { return rt.Service<services::Platform>(); }
  // A player who already has a guest profile and has had the returning-player reward.
  void GuestProfile(const std::string& name = "Guest1234") {
    Store().SetString("name", name);
    Store().SetInt("avatar", 2);
    Store().SetInt("existing_player_v1.5", 0);
  }

  engine::TempFolder folder;
  std::filesystem::path dir = folder.path();
};

}  // namespace game
