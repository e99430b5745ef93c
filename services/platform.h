#pragma once
// The platform's social network and advert mediation for one runtime: reach it with
// runtime.Service<services::Platform>(). It starts with the local providers at their default settings;
// Install replaces either with another implementation of its interface (a configured local one, a real SDK),
// and the game never knows which it talks to. Once a frame, before any Update, it delivers the providers' due
// answers and events, and draws what the local advert provider shows.
#include <memory>

#include "engine/core/system.h"
#include "services/ad_mediation.h"
#include "services/local_advert_view.h"
#include "services/social_network.h"

namespace engine {
class Runtime;
}

namespace services {

class Platform : public engine::System {
 public:
  explicit Platform(engine::Runtime& rt);
  ~Platform() override;
  int Order() const override { return -40; }  // after the room service and the pointer, before any Update
  void BeginFrame(engine::Runtime& rt) override;
  void Report(nlohmann::json& root) const override;

  SocialNetwork& social() { return *social_; }
  AdMediation& ads() { return *ads_; }
  void Install(std::unique_ptr<SocialNetwork> social) { social_ = std::move(social); }
  void Install(std::unique_ptr<AdMediation> ads) { ads_ = std::move(ads); }

 private:
  std::unique_ptr<SocialNetwork> social_;
  std::unique_ptr<AdMediation> ads_;
  LocalAdvertView view_;
};

}  // namespace services
