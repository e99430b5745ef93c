/*
 * Owns the two providers and drives them once a frame: both are polled with the runtime's clock,
 * then the advert view is drawn from the state those polls left. Frame and report code ask for the
 * local types with dynamic_cast, so another provider is still polled but is neither drawn nor
 * reported.
 */
#include "services/platform.h"

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "services/local_ad_mediation.h"
#include "services/local_social_network.h"

namespace services {

Platform::Platform(engine::Runtime&)
    : social_(std::make_unique<LocalSocialNetwork>(LocalSocialConfig{})),
      ads_(std::make_unique<LocalAdMediation>(LocalAdConfig{})) {}

Platform::~Platform() = default;

void Platform::BeginFrame(engine::Runtime& rt) {
  social_->Poll(rt.Time());
  ads_->Poll(rt.Time());
  // Syncing after the poll lets the view show an advert that opened or closed in this very frame.
  if (auto* local = dynamic_cast<LocalAdMediation*>(ads_.get())) view_.Sync(rt, *local);
}

// What the local providers did, for tests and QA; another provider reports nothing here.
void Platform::Report(nlohmann::json& root) const {
  nlohmann::json& out = root["platform"];
  if (auto* social = dynamic_cast<const LocalSocialNetwork*>(social_.get()))
    out["social"] = {{"initialized", social->IsInitialized()}, {"loggedIn", social->IsLoggedIn()},
                     {"userId", social->UserId()},              {"requestsSent", social->requestsSent()},
                     {"linksShared", social->linksShared()},    {"link", social->config().link}};
  if (auto* ads = dynamic_cast<const LocalAdMediation*>(ads_.get())) {
    const auto& c = ads->counts();
    nlohmann::json& a = out["ads"];
    a = {{"initialized", ads->IsInitialized()}, {"bannerShown", ads->bannerShown()}, {"loads", c.loads},
         {"fills", c.fills}, {"shows", c.shows}, {"rewards", c.rewards}, {"closes", c.closes}};
    // With no advert on screen the key stays in the report as null, so a reader need not test for
    // its presence.
    if (const auto& p = ads->presented())
      a["presented"] = {{"kind", AdKindName(p->kind)}, {"remaining", p->remaining}, {"rewarded", p->rewarded}};
    else
      a["presented"] = nullptr;
  }
}

}  // namespace services
